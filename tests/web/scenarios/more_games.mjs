// More Games in the browser: offline it says there is no internet; a
// catalogue from 127.0.0.1 with the cross-origin headers fills the list; a
// broken answer, or one without those headers, leaves it empty with one line.
import fs from 'node:fs';
import path from 'node:path';
import { check } from '../lib/check.mjs';
import { phoneContext } from '../lib/chromium.mjs';
import { startCatalogueDemo } from '../lib/catalogue_demo.mjs';
import { serveFolder } from '../lib/fixture_server.mjs';
import { GamePage } from '../lib/game_page.mjs';
import { ROOT } from '../lib/native.mjs';

export const name = 'More Games: no internet offline, the demo catalogue\'s cards, an empty list and one line for a bad one';

const CLOCK = '2026-12-22T09:30:00';

async function openMoreGames(context, baseUrl, query) {
  const game = await GamePage.open(context, baseUrl, { seed: 1, clock: CLOCK, ...query });
  await game.waitForState('the daily reward offered', (d) => d.dailyReady);
  await game.tap('panelDaily/Card/btnClose');
  await game.advance(20);
  return game;
}

// The cards are shown copies of the hidden card template.
function cards(dump) {
  return dump.withComponent('ObjectApp').filter((o) => o.activeInHierarchy);
}

// The game's own log lines (not the browser's) that name `address`.
function linesAbout(game, address) {
  return game.log.filter((line) => /^\[(info|warning|error)\]/.test(line) && line.includes(address));
}

function texts(dump) {
  return dump.json.objects.filter((o) => o.activeInHierarchy && o.components.Text).map((o) => o.components.Text.text);
}

export async function run({ browser, baseUrl, shots }) {
  const results = [];
  const demo = await startCatalogueDemo();
  const catalogue = JSON.parse(fs.readFileSync(path.join(ROOT, 'data/catalogue/catalogue.json'), 'utf8')).data;
  const broken = await serveFolder(ROOT, { body: '{"apps": [ {"name": "cut off' });
  const bare = await serveFolder(path.join(ROOT, 'data/catalogue'), { headers: false });
  try {
    {
      const context = await phoneContext(browser);
      const game = await openMoreGames(context, baseUrl, { catalogue: demo.url });
      await context.setOffline(true);
      await game.advance(10);
      await game.tap('Canvas/upgradeUI/btnMoreApp');
      const state = await game.waitForState('the no-internet notice',
        (d) => texts(d).some((t) => t.startsWith('No internet')));
      check(cards(state).length === 0, 'offline, no cards are shown');
      await context.close();
      results.push('offline: "No internet"');
    }
    {
      const context = await phoneContext(browser);
      const game = await openMoreGames(context, baseUrl, { catalogue: demo.url });
      // Every game of the catalogue but this one.
      const own = (await game.dump()).withComponent('GetAppData')[0].components.GetAppData.myGameName;
      const listed = catalogue.filter((app) => app.name !== own).map((app) => app.name);
      await game.tap('Canvas/upgradeUI/btnMoreApp');
      const state = await game.waitForState(`${listed.length} cards`, (d) => cards(d).length === listed.length, 30000);
      const named = state.json.objects
        .filter((o) => o.activeInHierarchy && o.name === 'txtName' && o.path.includes('/List/Content/'))
        .map((o) => o.components.Text.text);
      check(JSON.stringify(named) === JSON.stringify(listed), `the cards name ${listed.join(', ')} (they name ${named.join(', ')})`);
      await shots?.take(game, 'more-games');
      await context.close();
      results.push(`demo catalogue: ${named.length} cards (${named.join(', ')})`);
    }
    for (const [what, url] of [['a broken answer', `${broken.url}/catalogue.json`],
      ['no cross-origin headers', `${bare.url}/catalogue.json`]]) {
      const context = await phoneContext(browser);
      const game = await openMoreGames(context, baseUrl, { catalogue: url });
      await game.tap('Canvas/upgradeUI/btnMoreApp');
      await game.advance(120);
      const state = await game.dump();
      const lines = linesAbout(game, url.replace(/^http:\/\//, ''));
      check(cards(state).length === 0, `${what}: the list is empty (${cards(state).length} cards)`);
      check(lines.length === 1, `${what}: one log line, not ${lines.length}: ${lines.join(' | ')}`);
      await context.close();
      results.push(`${what}: empty, "${lines[0]}"`);
    }
  } finally {
    demo.stop();
    await broken.close();
    await bare.close();
  }
  return results.join('; ');
}
