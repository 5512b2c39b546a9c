// The same seed, clock and script give the same game in the page as in the
// native headless build: the same objects and values, positions within
// 0.001, and the same picture within a stated per-pixel tolerance.
import fs from 'node:fs';
import path from 'node:path';
import { check } from '../lib/check.mjs';
import { phoneContext } from '../lib/chromium.mjs';
import { dumpDifferences, pictureDifference, readPng } from '../lib/compare.mjs';
import { serveFolder } from '../lib/fixture_server.mjs';
import { GamePage } from '../lib/game_page.mjs';
import { runNative } from '../lib/native.mjs';

export const name = 'the same seed, clock and script: the same state and picture in the page as natively';

// A colour distance above PIXEL_THRESHOLD (pixelmatch's perceptual 0..1 scale;
// 0.1 is about 10 of 255 on one channel) marks a pixel different; at most
// DIFFERENT_SHARE of the picture may be. Two GL implementations (ANGLE on
// SwiftShader, Mesa's llvmpipe) rasterise edges and round colours
// differently, nothing more.
const PIXEL_THRESHOLD = 0.1;
const DIFFERENT_SHARE = 0.01;
const SEED = 3;
const CLOCK = '2026-12-22T09:30:00';

function script(dump, shot) {
  return [
    { t: 0.3, tap: 'panelDaily/Card/btnClaim' },
    { t: 0.8, tap: 'panelDaily/Card/btnClose' },
    { t: 1.2, tap: 'btnPlay' },
    { t: 1.8, drag: { from: [0.5, 0.75], to: [0.8, 0.75], seconds: 0.4 } },
    { t: 3.5, drag: { from: [0.5, 0.75], to: [0.3, 0.75], seconds: 0.3 } },
    { t: 4.5, dump },
    { t: 4.5, shot },
  ].map((line) => JSON.stringify(line)).join('\n') + '\n';
}

export async function run({ browser, baseUrl, workDir }) {
  const dir = path.join(workDir, 'native_match');
  fs.mkdirSync(dir, { recursive: true });
  fs.writeFileSync(path.join(dir, 'page.jsonl'), script('/tmp/page.json', '/tmp/page.png'));
  const files = await serveFolder(dir);
  const context = await phoneContext(browser);
  let page;
  try {
    const game = await GamePage.open(context, baseUrl, { seed: SEED, clock: CLOCK, script: `${files.url}/page.jsonl` });
    // Fixed 1/60 s steps at the pace software WebGL draws a phone's screen.
    page = JSON.parse((await game.waitForFile('/tmp/page.json', 600000)).toString('utf8'));
    fs.writeFileSync(path.join(dir, 'page.json'), JSON.stringify(page, null, 1));
    fs.writeFileSync(path.join(dir, 'page.png'), await game.waitForFile('/tmp/page.png'));
  } finally {
    await context.close();
    await files.close();
  }

  // The native build draws off-screen at the size of the page's game screen.
  const [width, height] = page.input.screen;
  fs.writeFileSync(path.join(dir, 'native.jsonl'), script(path.join(dir, 'native.json'), path.join(dir, 'native.png')));
  runNative(dir, ['--render', '--window', `${width}x${height}`, '--seed', String(SEED), '--clock', CLOCK,
    '--script', path.join(dir, 'native.jsonl'), '--seconds', '4.6']);
  const native = JSON.parse(fs.readFileSync(path.join(dir, 'native.json'), 'utf8'));

  const differences = dumpDifferences(native, page);
  check(differences.length === 0, `the page's state differs from the native build's:\n  ${differences.join('\n  ')}`);
  const leader = page.objects.find((o) => o.components.Movement);
  check(leader && leader.position[2] > 10, 'the compared moment is in the middle of a run');

  const shot = pictureDifference(readPng(path.join(dir, 'native.png')), readPng(path.join(dir, 'page.png')),
    PIXEL_THRESHOLD, path.join(dir, 'difference.png'));
  check(!shot.reason, shot.reason);
  check(shot.share <= DIFFERENT_SHARE,
    `${(shot.share * 100).toFixed(2)}% of the pixels differ by more than ${PIXEL_THRESHOLD} (at most ${DIFFERENT_SHARE * 100}%): ${dir}/difference.png`);
  return `${page.objects.length} objects the same; ${(shot.share * 100).toFixed(3)}% of ${width}x${height} pixels differ by more than ${PIXEL_THRESHOLD}`;
}
