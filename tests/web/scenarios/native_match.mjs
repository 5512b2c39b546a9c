// The same seed, clock and script give the same game in the page as in the
// native headless build: the same objects and values, positions within
// 0.001, and the same picture within a stated per-pixel tolerance.
import fs from 'node:fs';
import path from 'node:path';
import { check } from '../lib/check.mjs';
import { phoneContext } from '../lib/chromium.mjs';
import { dumpDifferences, pictureDifference, readPng, shrink } from '../lib/compare.mjs';
import { serveFolder } from '../lib/fixture_server.mjs';
import { GamePage } from '../lib/game_page.mjs';
import { runNative } from '../lib/native.mjs';

export const name = 'the same seed, clock and script: the same state and picture in the page as natively';

// The page draws at the phone's pixel ratio and its picture is shrunk to the
// native one's size (each pixel the mean of 3 x 3), so edges and letters are
// smoother there than in the native picture drawn one pixel a unit; and the
// two GL implementations (ANGLE on SwiftShader, Mesa's llvmpipe) round
// colours their own way. A pixel whose colours are further apart than
// PIXEL_THRESHOLD (pixelmatch's perceptual distance, 0..1) differs; at most
// DIFFERENT_SHARE of the pixels may, and a colour channel may differ by at
// most MEAN_LEVELS of 255 on average. Seen: 0.5% and 0.8 levels.
const PIXEL_THRESHOLD = 0.2;
const DIFFERENT_SHARE = 0.02;
const MEAN_LEVELS = 2;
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

  // The page draws at the phone's pixel ratio; the native build one pixel a unit.
  const nativePicture = readPng(path.join(dir, 'native.png'));
  const pagePicture = readPng(path.join(dir, 'page.png'));
  const ratio = Math.round(pagePicture.width / nativePicture.width);
  const shot = pictureDifference(nativePicture, shrink(pagePicture, ratio), PIXEL_THRESHOLD, path.join(dir, 'difference.png'));
  check(!shot.reason, shot.reason);
  check(shot.share <= DIFFERENT_SHARE && shot.meanLevels <= MEAN_LEVELS,
    `${(shot.share * 100).toFixed(2)}% of the pixels differ by more than ${PIXEL_THRESHOLD} (at most ${DIFFERENT_SHARE * 100}%), ` +
    `a channel by ${shot.meanLevels.toFixed(2)} levels on average (at most ${MEAN_LEVELS}): ${dir}/difference.png`);
  return `${page.objects.length} objects the same; the page's ${pagePicture.width}x${pagePicture.height} picture shrunk ${ratio} times: ` +
    `${(shot.share * 100).toFixed(2)}% of ${width}x${height} pixels differ by more than ${PIXEL_THRESHOLD}, ` +
    `${shot.meanLevels.toFixed(2)} levels a channel on average`;
}
