// A fresh page played by touch: the daily reward claimed on its button, Play
// touched, a drag to the right steering the leader right, and the crowd
// growing as it runs into the first group.
import { check } from '../lib/check.mjs';
import { phoneContext } from '../lib/chromium.mjs';
import { GamePage } from '../lib/game_page.mjs';

export const name = 'a fresh page: claim the daily reward, play, steer right, the crowd grows';

export async function run({ browser, baseUrl, shots }) {
  const context = await phoneContext(browser);
  try {
    const game = await GamePage.open(context, baseUrl, { seed: 1, clock: '2026-12-22T09:30:00' });
    let state = await game.waitForState('the daily reward offered', (d) => d.dailyReady);
    check(state.prefs.coin === 0, `a fresh store starts with 0 coins, not ${state.prefs.coin}`);
    await shots?.take(game, 'start-daily');

    await game.tap('panelDaily/Card/btnClaim');
    state = await game.waitForState('the reward paid', (d) => d.prefs.coin === 50);
    check(state.prefs.DailyRewardsLastDay === 1, `day 1 is claimed (DailyRewardsLastDay ${state.prefs.DailyRewardsLastDay})`);
    check(!state.dailyReady, 'no second claim is offered');
    // The calendar stays open with the day ticked until it is closed.
    await game.tap('panelDaily/Card/btnClose');
    await game.advance(30);
    await shots?.take(game, 'start');

    await game.tap('Canvas/upgradeUI/btnPlay');
    state = await game.waitForState('the leader running', (d) => d.leader.position[2] > 1);
    check(state.crowd === 1, `the run starts with the leader alone (crowd ${state.crowd})`);
    // The first group stands straight ahead.
    state = await game.waitForState('the crowd growing', (d) => d.crowd > 1);
    const grown = state.crowd;

    // Quickly, so the leader is clear of the wall across the middle ahead.
    const before = state.leader.position;
    await game.drag([0.5, 0.75], [0.85, 0.75], 6);
    state = await game.dump();
    const after = state.leader.position;
    check(after[0] > before[0] + 0.5, `a drag to the right moves the leader right (x ${before[0].toFixed(3)} -> ${after[0].toFixed(3)})`);
    check(after[2] > before[2], `the leader runs on (z ${before[2].toFixed(2)} -> ${after[2].toFixed(2)})`);
    await shots?.take(game, 'run');
    return `coins 50, crowd 1 -> ${grown}, leader x ${before[0].toFixed(2)} -> ${after[0].toFixed(2)}`;
  } finally {
    await context.close();
  }
}
