// The page's budgets, measured: download sizes, page request to first game
// frame, frame rate on software WebGL, and the game's own CPU time per frame
// beside the native headless build's on the same script.
//   node tests/web/bench.mjs [sizes] [startup] [fps] [cpu]     (all by default)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { launchChromium, phoneContext } from './lib/chromium.mjs';
import { writeCrowdData } from './lib/crowd_data.mjs';
import { beforeGameStarts } from './lib/page_files.mjs';
import { serveFolder } from './lib/fixture_server.mjs';
import { GamePage } from './lib/game_page.mjs';
import { ROOT, hasXvfb, runNative } from './lib/native.mjs';
import { servePage } from './lib/page_server.mjs';

const wanted = process.argv.slice(2);
const want = (part) => wanted.length === 0 || wanted.includes(part);
const workDir = fs.mkdtempSync(path.join(os.tmpdir(), 'varnok-web-bench-'));
const CLOCK = '2026-12-22T09:30:00';
// The download budgets are in decimal megabytes.
const MB = 1000 * 1000;
const results = {};

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const mean = (values) => values.reduce((a, b) => a + b, 0) / values.length;

// What the page downloads, as served.
async function sizes(baseUrl) {
  const out = {};
  for (const [file, budget] of [['varnok.wasm', 6 * MB], ['varnok.data', 4 * MB], ['varnok.js', null], ['varnok.worker.js', null], ['index.html', null]]) {
    const bytes = Buffer.from(await (await fetch(`${baseUrl}/${file}`)).arrayBuffer());
    out[file] = {
      bytes: bytes.length,
      gzip: zlib.gzipSync(bytes, { level: 9 }).length,
      brotli: zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
      budget,
      withinBudget: budget === null ? null : bytes.length <= budget,
    };
  }
  return out;
}

// From the navigation's start to the first game frame drawn, on a profile
// with an empty cache, as the page itself sees it.
async function startup(browser, baseUrl, runs = 5) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    const context = await phoneContext(browser);
    await context.addInitScript(() => {
      const watch = () => {
        if (window.varnok && window.varnok.frames && window.varnok.frames() >= 1) {
          window.firstGameFrameMs = performance.now();
          return;
        }
        requestAnimationFrame(watch);
      };
      requestAnimationFrame(watch);
    });
    const game = await GamePage.open(context, baseUrl, { seed: 1, clock: CLOCK }, { frames: 1 });
    await game.page.waitForFunction(() => window.firstGameFrameMs !== undefined);
    times.push(await game.page.evaluate(() => window.firstGameFrameMs));
    await context.close();
  }
  return { runsMs: times.map((t) => Math.round(t)), medianMs: Math.round(median(times)), budgetMs: 2000, withinBudget: median(times) < 2000 };
}

// A run of the benchmark level with `figures` in the crowd (lib/crowd_data.mjs).
function crowdScript(until) {
  return [
    { t: 0.3, tap: 'panelDaily/Card/btnClose' },
    { t: 0.5, tap: 'btnPlay' },
    { t: until, dump: '/tmp/bench-end.json' },
  ].map((l) => JSON.stringify(l)).join('\n') + '\n';
}

const MAP = '/data/assets/maps/Map01.json';

async function crowdFolder(figures) {
  const dir = path.join(workDir, `crowd${figures}`);
  writeCrowdData(path.join(ROOT, 'data'), path.join(dir, 'data'), figures);
  return dir;
}

// The page plays the benchmark level: its data's first map replaced.
async function crowdContext(browser, dir, screen, args = []) {
  const context = await phoneContext(browser, screen);
  const map = fs.readFileSync(path.join(dir, 'data/assets/maps/Map01.json'), 'utf8');
  await beforeGameStarts(context, { replace: { [MAP]: map }, args });
  return context;
}

// Frames a second the page draws at width x height device pixels while the
// crowd of 30 runs, over `seconds` of the run.
async function frameRate(browser, baseUrl, dir, files, width, height, seconds = 5) {
  const context = await crowdContext(browser, dir, { width, height, pixelRatio: 1 });
  try {
    const game = await GamePage.open(context, baseUrl, { seed: 1, clock: CLOCK, script: `${files.url}/run.jsonl` });
    await game.waitForState('the crowd of 30 running', (d) => d.crowd >= 30 && d.leader.position[2] > 20, 120000);
    const before = await game.frames();
    const started = Date.now();
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    const fps = ((await game.frames()) - before) / ((Date.now() - started) / 1000);
    const canvas = await game.page.evaluate(() => [document.querySelector('canvas').width, document.querySelector('canvas').height]);
    return { canvas, fps: Number(fps.toFixed(1)), crowd: (await game.dump()).crowd };
  } finally {
    await context.close();
  }
}

// The game's own CPU time per frame (simulation, no drawing) over frames
// [from, to) of the same scripted run, natively headless and in the page.
async function simulationCost(browser, baseUrl, figures, from, to) {
  const dir = await crowdFolder(figures);
  const seconds = to / 60 + 0.1;
  fs.writeFileSync(path.join(dir, 'run.jsonl'), crowdScript(to / 60));
  runNative(dir, ['--seed', '1', '--clock', CLOCK, '--data', path.join(dir, 'data'), '--script', path.join(dir, 'run.jsonl'),
    '--seconds', String(seconds), '--frame-times', path.join(dir, 'native.json')]);
  const native = JSON.parse(fs.readFileSync(path.join(dir, 'native.json'), 'utf8')).simulationMs.slice(from, to);
  // The native build in a window too (sound, window and device as the page
  // has them), where xvfb-run is at hand.
  let windowed = null;
  if (hasXvfb()) {
    runNative(dir, ['--window', '360x640', '--seed', '1', '--clock', CLOCK, '--data', path.join(dir, 'data'),
      '--script', path.join(dir, 'run.jsonl'), '--seconds', String(seconds), '--frame-times', path.join(dir, 'window.json')],
    { window: true });
    windowed = JSON.parse(fs.readFileSync(path.join(dir, 'window.json'), 'utf8')).simulationMs.slice(from, to);
  }

  const files = await serveFolder(dir);
  // Drawing is not counted: a small screen only makes the run end sooner.
  const context = await crowdContext(browser, dir, { width: 360, height: 640, pixelRatio: 1 }, ['--frame-times', '/tmp/frame-times.json']);
  try {
    const game = await GamePage.open(context, baseUrl, { seed: 1, clock: CLOCK, script: `${files.url}/run.jsonl` });
    const end = JSON.parse((await game.waitForFile('/tmp/bench-end.json', 600000)).toString('utf8'));
    const page = JSON.parse(await game.page.evaluate(() => window.varnok.stats())).simulationMs.slice(from, to);
    const crowd = end.objects.find((o) => o.components.Movement).components.Movement.listAddPlayer.length;
    return {
      figures: crowd,
      frames: `${from}..${to}`,
      nativeMeanMs: Number(mean(native).toFixed(4)),
      pageMeanMs: Number(mean(page).toFixed(4)),
      nativeMedianMs: Number(median(native).toFixed(4)),
      pageMedianMs: Number(median(page).toFixed(4)),
      ratio: Number((mean(page) / mean(native)).toFixed(2)),
      withinBudget: mean(page) <= 2 * mean(native),
      nativeWindowMeanMs: windowed && Number(mean(windowed).toFixed(4)),
      ratioToWindow: windowed && Number((mean(page) / mean(windowed)).toFixed(2)),
    };
  } finally {
    await context.close();
    await files.close();
  }
}

const server = await servePage();
const browser = await launchChromium();
try {
  if (want('sizes')) results.sizes = await sizes(server.baseUrl);
  if (want('startup')) results.startup = await startup(browser, server.baseUrl);
  if (want('fps')) {
    const dir = await crowdFolder(30);
    fs.writeFileSync(path.join(dir, 'run.jsonl'), crowdScript(60));
    const files = await serveFolder(dir);
    results.fps = {
      '720x1280': { ...(await frameRate(browser, server.baseUrl, dir, files, 720, 1280)), budget: 60 },
      '1080x2400': { ...(await frameRate(browser, server.baseUrl, dir, files, 1080, 2400)), budget: 30 },
    };
    await files.close();
  }
  if (want('cpu')) {
    // The crowd is whole by frame 480 (eight seconds) and runs on past frame 840.
    results.cpu = [await simulationCost(browser, server.baseUrl, 100, 480, 840),
      await simulationCost(browser, server.baseUrl, 1000, 480, 840)];
  }
} finally {
  await browser.close();
  server.stop();
  fs.rmSync(workDir, { recursive: true, force: true });
}
console.log(JSON.stringify(results, null, 2));
