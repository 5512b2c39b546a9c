// A fresh page played by touch: the daily reward claimed on its button, Play
// touched, the crowd growing as it runs into the first group, and drags
// steering the leader left past the wall and right past the spikes.
import { check } from '../lib/check.mjs';
import { phoneContext } from '../lib/chromium.mjs';
import { GamePage } from '../lib/game_page.mjs';

export const name = 'a fresh page: claim the daily reward, play, steer left and right past the obstacles, the crowd grows';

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

    // The wall across the middle ahead is passed on its left, through the
    // coins and the second group, clear of the spikes on the right; past the
    // spikes a drag to the right steers the leader towards the third group.
    const start = state.leader.position;
    await game.drag([0.5, 0.75], [0.15, 0.75], 4);
    state = await game.dump();
    check(state.leader.position[0] < start[0] - 0.5, `a drag to the left moves the leader left (x ${start[0].toFixed(3)} -> ${state.leader.position[0].toFixed(3)})`);
    state = await game.waitForState('the leader past the spikes', (d) => d.leader.position[2] > 74 || d.shown('retryUI'));
    check(!state.shown('retryUI'), `the run goes on past the spikes (crowd ${state.crowd})`);
    const before = state.leader.position;
    await game.drag([0.3, 0.75], [0.7, 0.75], 4);
    state = await game.dump();
    const after = state.leader.position;
    check(after[0] > before[0] + 0.5, `a drag to the right moves the leader right (x ${before[0].toFixed(3)} -> ${after[0].toFixed(3)})`);
    check(after[2] > before[2], `the leader runs on (z ${before[2].toFixed(2)} -> ${after[2].toFixed(2)})`);
    check(!state.shown('retryUI'), `the run goes on (crowd ${state.crowd})`);
    await shots?.take(game, 'run');
    return `coins 50, crowd 1 -> ${grown} -> ${state.crowd}, leader x ${start[0].toFixed(2)} -> ${before[0].toFixed(2)} -> ${after[0].toFixed(2)}`;
  } finally {
    await context.close();
  }
}
