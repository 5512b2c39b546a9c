// The flight recorder in the page: a run played by touch, then a tap with
// three fingers, leaves the recording in the browser's storage and a small
// link on the page that saves it; the saved recording, replayed by the
// native headless build, reaches the state the page dumped at a moment of
// the run (every value the same, positions within 0.001).
import fs from 'node:fs';
import path from 'node:path';
import { check } from '../lib/check.mjs';
import { phoneContext } from '../lib/chromium.mjs';
import { dumpDifferences } from '../lib/compare.mjs';
import { serveFolder } from '../lib/fixture_server.mjs';
import { GamePage } from '../lib/game_page.mjs';
import { runNative } from '../lib/native.mjs';

export const name = 'a three-finger tap saves the last input to the browser and a link; it replays natively';

// Seconds of the page's own clock: well into the run at a software renderer's pace.
const MOMENT = 14;

export async function run({ browser, baseUrl, workDir, shots }) {
  const dir = path.join(workDir, 'flight_recording');
  fs.mkdirSync(dir, { recursive: true });
  // Only a dump: the page keeps its touches and its own frame times.
  fs.writeFileSync(path.join(dir, 'observe.jsonl'), JSON.stringify({ t: MOMENT, dump: '/tmp/moment.json' }) + '\n');
  const files = await serveFolder(dir);
  const context = await phoneContext(browser);
  let recording;
  let moment;
  try {
    const game = await GamePage.open(context, baseUrl,
      { seed: 1, clock: '2026-12-22T09:30:00', script: `${files.url}/observe.jsonl` });
    await game.waitForState('the daily reward offered', (d) => d.dailyReady);
    await game.tap('panelDaily/Card/btnClaim');
    await game.tap('panelDaily/Card/btnClose');
    await game.tap('Canvas/upgradeUI/btnPlay');
    await game.drag([0.5, 0.75], [0.7, 0.75], 6);
    moment = JSON.parse((await game.waitForFile('/tmp/moment.json', 300000)).toString('utf8'));

    const box = await game.canvasBox();
    const fingers = [0.3, 0.5, 0.7].map((x, id) => ({ x: box.left + x * box.width, y: box.top + 0.5 * box.height, id }));
    await game.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: fingers });
    await game.advance(3);
    await game.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await game.advance(3);

    const link = await game.page.waitForSelector('#downloads a', { timeout: 30000 });
    await shots?.take(game, 'flight-link');
    const saved = await link.getAttribute('download');
    check(saved === 'varnok-flight.jsonl', `the link saves ${saved}, not varnok-flight.jsonl`);
    const [download] = await Promise.all([game.page.waitForEvent('download'), link.click()]);
    const savedFile = path.join(dir, 'saved.jsonl');
    await download.saveAs(savedFile);
    recording = fs.readFileSync(savedFile, 'utf8');
    const stored = await game.readFile('/persistent/varnok-flight.jsonl');
    check(stored && stored.toString('utf8') === recording, 'the saved recording is not the one in the browser\'s storage');
    check(game.logLines('Flight recorder: the last input was written to /persistent/varnok-flight.jsonl on a three-finger tap').length === 1,
      `no one log line says where the recording went (${game.logLines('Flight recorder').join(' | ')})`);
  } finally {
    await context.close();
    await files.close();
  }

  const lines = recording.trimEnd().split('\n').map((line) => JSON.parse(line));
  const start = lines[0].recording;
  check(start && start.seed === 1 && start.clock === '2026-12-22T09:30:00', `the first line is not the run's start: ${JSON.stringify(lines[0]).slice(0, 200)}`);
  const downs = lines.filter((l) => l.touch !== undefined && l.phase === 'down').length;
  check(downs >= 6, `the touches are not all recorded (${downs} fingers down)`);

  // The native build replays it, to the page's moment.
  const replay = path.join(dir, 'replay.jsonl');
  fs.writeFileSync(replay, recording + JSON.stringify({ t: MOMENT, dump: path.join(dir, 'native.json') }) + '\n' +
    JSON.stringify({ t: MOMENT, app: 'quit' }) + '\n');
  runNative(dir, ['--script', replay]);
  const native = JSON.parse(fs.readFileSync(path.join(dir, 'native.json'), 'utf8'));
  const differences = dumpDifferences(native, moment);
  check(differences.length === 0, `the native replay differs from the page at ${MOMENT} s:\n  ${differences.join('\n  ')}`);
  const leader = moment.objects.find((o) => o.components.Movement);
  check(leader && leader.position[2] > 1, `the compared moment is not in the run (leader z ${leader && leader.position[2]})`);
  return `${lines.length} lines, ${downs} fingers down; replayed natively to the page's state at ${MOMENT} s (leader z ${leader.position[2].toFixed(2)})`;
}
