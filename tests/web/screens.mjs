// Screenshots of the page on a phone (412x915, three device pixels to one)
// to look at: the start screen, a run, the castle fight and the victory
// panel of level 1, played by the script the native level test plays.
//   node tests/web/screens.mjs DIR
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchChromium, phoneContext } from './lib/chromium.mjs';
import { serveFolder } from './lib/fixture_server.mjs';
import { GamePage } from './lib/game_page.mjs';
import { servePage } from './lib/page_server.mjs';

const out = path.resolve(process.argv[2] || 'web-shots');
fs.mkdirSync(out, { recursive: true });
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'varnok-web-shots-'));
fs.writeFileSync(path.join(dir, 'win.jsonl'), [
  { t: 0.3, tap: 'panelDaily/Card/btnClose' },
  { t: 0.5, tap: 'btnPlay' },
  { t: 2.2, drag: { from: [0.5, 0.7], to: [0.325, 0.7], seconds: 0.6 } },
  { t: 8.5, drag: { from: [0.5, 0.7], to: [0.675, 0.7], seconds: 0.6 } },
].map((l) => JSON.stringify(l)).join('\n') + '\n');

const files = await serveFolder(dir);
const server = await servePage();
const browser = await launchChromium();
const shoot = async (game, name) => {
  await game.page.screenshot({ path: path.join(out, `${name}.png`) });
  console.log(`${name}: ${path.join(out, `${name}.png`)}`);
};
try {
  const first = await phoneContext(browser);
  const start = await GamePage.open(first, server.baseUrl, { seed: 1, clock: '2026-12-22T09:30:00' });
  await start.waitForState('the daily reward offered', (d) => d.dailyReady);
  await shoot(start, 'daily-reward');
  await start.tap('panelDaily/Card/btnClose');
  await start.advance(30);
  await shoot(start, 'start');
  await first.close();

  const context = await phoneContext(browser);
  const game = await GamePage.open(context, server.baseUrl, { seed: 1, clock: '2026-12-22T09:30:00', script: `${files.url}/win.jsonl` });
  await game.waitForState('the run', (d) => d.leader.position[2] > 30, 120000);
  await shoot(game, 'run');
  await game.waitForState('the castle fight', (d) => d.json.objects.some((o) => o.path.endsWith('/Defender')), 300000);
  await game.advance(60);
  await shoot(game, 'castle-fight');
  await game.waitForState('the victory panel', (d) => d.shown('Canvas/nextUI'), 300000);
  await game.advance(60);
  await shoot(game, 'victory');
  await context.close();
} finally {
  await browser.close();
  server.stop();
  await files.close();
  fs.rmSync(dir, { recursive: true, force: true });
}
