// The native build of the game, run headless on the same inputs as the page.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

export const ROOT = path.resolve(new URL('../../..', import.meta.url).pathname);

export function nativeGame() {
  const candidates = [process.env.VARNOK_NATIVE, `${ROOT}/build/app/varnok/varnok`, `${ROOT}/build-release/app/varnok/varnok`];
  const found = candidates.find((file) => file && fs.existsSync(file));
  if (!found) throw new Error('no native build to compare with: run ./scripts/build.sh (or set VARNOK_NATIVE)');
  return found;
}

// Runs the native game headless with `args` in `dir` (a fresh preferences
// file there); returns its log. With `window`, in a window under xvfb-run
// instead, as the page runs it.
export function runNative(dir, args, { window = false } = {}) {
  fs.mkdirSync(dir, { recursive: true });
  const prefs = path.join(dir, 'native.db');
  fs.rmSync(prefs, { force: true });
  const log = path.join(dir, 'native.log');
  fs.rmSync(log, { force: true });
  const [command, ...prefix] = window ? ['xvfb-run', '-a', nativeGame()] : [nativeGame(), '--headless'];
  execFileSync(command, [...prefix, '--prefs', prefs, '--log', log, ...args], {
    stdio: ['ignore', 'ignore', 'ignore'],
    env: { ...process.env, SDL_AUDIODRIVER: 'dummy' },
    timeout: 120000,
  });
  return fs.readFileSync(log, 'utf8');
}

export function hasXvfb() {
  try {
    execFileSync('/bin/sh', ['-c', 'command -v xvfb-run'], { stdio: 'ignore' });
    return true;
  } catch {
    return false;
  }
}
