// The game's page in a phone's browser, played as a person plays it: every
// touch is a real touch event through the DevTools protocol, and the game's
// state is only read, through window.varnok.dump().
import { setTimeout as sleep } from 'node:timers/promises';

export class GamePage {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.log = [];
    page.on('console', (message) => this.log.push(message.text()));
    page.on('pageerror', (error) => this.log.push(`page error: ${error.message}`));
  }

  // Opens the page with `query` (seed, clock, script, catalogue, ...) and
  // waits for the game's first frames.
  static async open(context, baseUrl, query = {}, { frames = 3 } = {}) {
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    const game = new GamePage(page, cdp);
    await page.goto(pageUrl(baseUrl, query));
    await game.waitForFrames(frames);
    return game;
  }

  async reload({ frames = 3 } = {}) {
    this.log.length = 0;
    await this.page.reload();
    await this.waitForFrames(frames);
  }

  async close() {
    await this.page.close({ runBeforeUnload: true });
  }

  async frames() {
    return this.page.evaluate(() => (window.varnok && window.varnok.frames ? window.varnok.frames() : 0));
  }

  async waitForFrames(count, timeoutMs = 90000) {
    const started = Date.now();
    for (;;) {
      const problem = this.log.find((line) => line.startsWith('page error') || /Aborted|RuntimeError/.test(line));
      if (problem) throw new Error(`the page failed: ${problem}`);
      if ((await this.frames()) >= count) return;
      if (Date.now() - started > timeoutMs) {
        throw new Error(`no ${count} frames after ${timeoutMs} ms (page log: ${this.log.slice(-5).join(' | ')})`);
      }
      await sleep(20);
    }
  }

  // Waits until the game has drawn `count` more frames.
  async advance(count) {
    await this.waitForFrames((await this.frames()) + count);
  }

  async dump() {
    return new GameDump(JSON.parse(await this.page.evaluate(() => window.varnok.dump())));
  }

  // Polls the dump until `test(dump)` is true; returns that dump.
  async waitForState(what, test, timeoutMs = 60000) {
    const started = Date.now();
    let dump;
    for (;;) {
      dump = await this.dump();
      if (test(dump)) return dump;
      if (Date.now() - started > timeoutMs) throw new Error(`timed out waiting for ${what}`);
      await sleep(50);
    }
  }

  // The canvas on the page, in CSS pixels, and the game's screen in pixels.
  async canvasBox() {
    return this.page.evaluate(() => {
      const canvas = document.querySelector('canvas');
      const r = canvas.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height };
    });
  }

  // Where an interface element is on the page (CSS pixels), from the latest
  // layout the dump reports (game pixels, y up from the bottom).
  async pointOf(name) {
    const dump = await this.dump();
    const object = dump.object(name);
    if (!object) throw new Error(`no object '${name}' in the game`);
    if (!object.activeInHierarchy) throw new Error(`'${name}' is not shown`);
    if (!object.screenRect) throw new Error(`'${name}' is not an interface element`);
    const [x0, y0, x1, y1] = object.screenRect;
    const [width, height] = dump.screen;
    const box = await this.canvasBox();
    return {
      x: box.left + (((x0 + x1) / 2) / width) * box.width,
      y: box.top + (1 - ((y0 + y1) / 2) / height) * box.height,
    };
  }

  async touch(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map((p) => ({ x: p.x, y: p.y, radiusX: 4, radiusY: 4, force: 1, id: 0 })),
    });
  }

  // A finger down on the element and up again a few frames later.
  async tap(name) {
    const at = await this.pointOf(name);
    await this.touch('touchStart', [at]);
    await this.advance(3);
    await this.touch('touchEnd', []);
    await this.advance(3);
  }

  // A finger drag between points given as fractions of the canvas (y down),
  // moved in `steps` touch moves a frame or more apart.
  async drag(from, to, steps = 20) {
    const box = await this.canvasBox();
    const at = (t) => ({
      x: box.left + (from[0] + (to[0] - from[0]) * t) * box.width,
      y: box.top + (from[1] + (to[1] - from[1]) * t) * box.height,
    });
    await this.touch('touchStart', [at(0)]);
    await this.advance(2);
    for (let i = 1; i <= steps; ++i) {
      await this.touch('touchMove', [at(i / steps)]);
      await this.advance(1);
    }
    await this.touch('touchEnd', []);
    await this.advance(2);
  }

  // A file the game wrote in the page's memory file system (a script's dump
  // or shot), as bytes; null when there is none.
  async readFile(file) {
    const bytes = await this.page.evaluate((name) => {
      const fs = window.FS || (window.Module && window.Module.FS);
      try {
        return Array.from(fs.readFile(name));
      } catch {
        return null;
      }
    }, file);
    return bytes && Buffer.from(bytes);
  }

  // Waits for a file the game's script writes.
  async waitForFile(file, timeoutMs = 60000) {
    const started = Date.now();
    for (;;) {
      const bytes = await this.readFile(file);
      if (bytes && bytes.length) return bytes;
      if (Date.now() - started > timeoutMs) throw new Error(`the page's script wrote no ${file}`);
      await sleep(100);
    }
  }

  // The game's log lines on the page that contain `text`.
  logLines(text) {
    return this.log.filter((line) => line.includes(text));
  }
}

export function pageUrl(baseUrl, query) {
  const params = new URLSearchParams(query);
  const search = params.toString();
  return search ? `${baseUrl}/index.html?${search}` : `${baseUrl}/index.html`;
}

// The game's state dump (the script's "dump" action) with lookups by path or name.
export class GameDump {
  constructor(json) {
    this.json = json;
    this.byPath = new Map(json.objects.map((o) => [o.path, o]));
  }

  get prefs() {
    return this.json.prefs;
  }

  get screen() {
    return this.json.input.screen;
  }

  // By scene path, or the first object of that name shown (else the first of that name).
  object(name) {
    if (name.includes('/')) return this.byPath.get(name);
    const named = this.json.objects.filter((o) => o.name === name);
    return named.find((o) => o.activeInHierarchy) || named[0];
  }

  shown(name) {
    const o = this.object(name);
    return Boolean(o && o.activeInHierarchy);
  }

  // The daily-reward calendar has a prize to claim now.
  get dailyReady() {
    const calendar = this.withComponent('DailyRewardsInterface')[0];
    return Boolean(calendar && calendar.components.DailyRewardsInterface.readyToClaim);
  }

  withComponent(type) {
    return this.json.objects.filter((o) => o.components && type in o.components);
  }

  // The leader: the Movement that the crowd follows, and how many it leads.
  get leader() {
    const movers = this.withComponent('Movement');
    return movers.find((o) => o.activeInHierarchy) || movers[0];
  }

  get crowd() {
    const leader = this.leader;
    return leader ? leader.components.Movement.listAddPlayer.length : 0;
  }
}
