// Nothing stored is lost: a reload right after the daily claim keeps the
// coins and the claim; a tab closed right after a purchase keeps it.
import { check } from '../lib/check.mjs';
import { phoneContext } from '../lib/chromium.mjs';
import { GamePage } from '../lib/game_page.mjs';

export const name = 'a reload keeps the coins and the claim; a tab closed right after a purchase keeps it';

const DAY1 = '2026-12-22T09:30:00';
const DAY2 = '2026-12-23T09:30:00';

async function claim(game, coins) {
  await game.waitForState('the daily reward offered', (d) => d.dailyReady);
  await game.tap('panelDaily/Card/btnClaim');
  await game.waitForState(`${coins} coins`, (d) => d.prefs.coin === coins);
}

export async function run({ browser, baseUrl }) {
  // One context is one browser profile: its pages share the site's storage.
  const context = await phoneContext(browser);
  try {
    const game = await GamePage.open(context, baseUrl, { seed: 1, clock: DAY1 });
    await claim(game, 50);
    await game.reload();
    let state = await game.dump();
    check(state.prefs.coin === 50, `after a reload the coins are 50, not ${state.prefs.coin}`);
    check(state.prefs.DailyRewardsLastDay === 1, `after a reload day 1 is still claimed (${state.prefs.DailyRewardsLastDay})`);
    await game.advance(30);
    check(!(await game.dump()).dailyReady, 'after a reload the same day offers no second claim');
    await game.close();

    // The next day pays 100, and the game started with 150 coins sells the
    // damage upgrade for 100.
    const nextDay = await GamePage.open(context, baseUrl, { seed: 1, clock: DAY2 });
    await claim(nextDay, 150);
    await nextDay.close();
    const shop = await GamePage.open(context, baseUrl, { seed: 1, clock: DAY2 });
    await shop.tap('Canvas/upgradeUI/Upgrades/btnDamage');
    state = await shop.waitForState('the upgrade bought', (d) => d.prefs.coin === 50);
    check(state.prefs.levelDamage === 2, `the damage upgrade is at level 2 (${state.prefs.levelDamage})`);
    await shop.close();

    const reopened = await GamePage.open(context, baseUrl, { seed: 1, clock: DAY2 });
    state = await reopened.dump();
    check(state.prefs.coin === 50, `the tab closed after the purchase kept 50 coins, not ${state.prefs.coin}`);
    check(state.prefs.levelDamage === 2, `the tab closed after the purchase kept damage level 2, not ${state.prefs.levelDamage}`);
    check(state.prefs.DailyRewardsLastDay === 2, `and the day-2 claim (${state.prefs.DailyRewardsLastDay})`);
    return 'reload: 50 coins, day 1 claimed; closed tab: 50 coins, damage level 2';
  } finally {
    await context.close();
  }
}
