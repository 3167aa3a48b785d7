// The browser build played in headless Chromium, checked on the canvas's pixels, on the files the game
// stored, and against the desktop build at the same seed and taps.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  appears, capture, click, decodePng, desktopRun, difference, launchBrowser, openGame, pixel, reload, savePng, servePage, settled,
  shareNear, storedRecord, touch,
} from './page.mjs';

const SEED = 7;
// The screens compared with the desktop differ only where the two builds draw pictures differently:
// WebGL filters scaled and turned pictures linearly where the desktop's headless software renderer takes
// the nearest texel, edges land a sub-pixel apart, and the page decodes the JPEG tables with stb_image, not
// libjpeg. Measured at this seed: the title 0.5 levels on average with 0.4 % of the pixels far off (more
// than 48 levels in some channel), the table 1.8 and 1.8 %, after a played card 2.1 and 2.0 %. One card
// played more or less is 12.5 levels and 9.5 %, so the bound sits between.
const TOLERANCE = { mean: 4, loudShare: 0.05 };

const CREAM_TITLE = [255, 236, 200];
const CREAM_POPUP = [255, 248, 230];
const POPUP_BODY = { x: 110, y: 480, width: 500, height: 80 };

// The taps of a first round, in canvas points (origin at the bottom left).
const GUEST = [360, 230];
const START = [360, 330];
const HELP_OK = [360, 217];
const AUTO = [660, 764];
const HAND_CARD_11 = [508, 280];
const LEAVE = [500, 518];  // the leave question's yes

const shots = process.env.MATGO_WEB_SHOTS;
function keep(name, image) {
  if (!shots) return;
  fs.mkdirSync(shots, { recursive: true });
  savePng(image, path.join(shots, `${name}.png`));
}

function assertLooksLike(actual, expected, what) {
  const d = difference(actual, expected);
  console.log(`${what}: mean ${d.mean.toFixed(2)}, far off ${(100 * d.loudShare).toFixed(2)} %`);
  assert.ok(d.mean <= TOLERANCE.mean && d.loudShare <= TOLERANCE.loudShare,
    `${what}: mean difference ${d.mean.toFixed(2)}, ${(100 * d.loudShare).toFixed(2)} % of the pixels far off`);
}

const isTitle = (image) => shareNear(image, { x: 0, y: 0, width: 720, height: 1280 }, CREAM_TITLE, 12) > 0.5;
// The buttons come in after the logo: the Google sign-in button is white, and the start button in
// its place once signed in is red.
const buttonAt = (image) => pixel(image, 530, 950);
const isTitleReady = (image) => isTitle(image) && buttonAt(image).every((v) => v > 225);
const isSignedIn = (image) => { const [r, g] = buttonAt(image); return isTitle(image) && r > 180 && g < 130; };
const hasPopup = (image) => shareNear(image, POPUP_BODY, CREAM_POPUP, 12) > 0.6;

// Title, guest sign-in, start, and the first round's help popup closed: the table waits for the player.
async function reachTable(page) {
  await settled(page, isTitleReady);
  await click(page, ...GUEST);
  await settled(page, isSignedIn);
  await click(page, ...START);
  await settled(page, hasPopup);
  await click(page, ...HELP_OK);
}

let browser, server;
before(async () => {
  server = await servePage();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  server?.close();
});

describe('the page in a browser', () => {
  test('the title appears and matches the desktop build; the table after guest sign-in and start matches too; a touch on a hand card plays it', async () => {
    const desktop = desktopRun(SEED, [
      'wait 240', 'screenshot title',
      `tap ${GUEST.join(' ')}`, 'wait 120', `tap ${START.join(' ')}`, 'wait 400', `tap ${HELP_OK.join(' ')}`,
      'wait 400', 'screenshot table',
      `tap ${HAND_CARD_11.join(' ')}`, 'wait 400', 'screenshot played',
    ], ['title', 'table', 'played']);
    const game = await openGame(browser, server, `?seed=${SEED}`);
    try {
      console.log(`first frame ${game.firstFrameMs} ms after the page was asked for`);
      const title = await settled(game.page, isTitleReady);
      keep('title', title);
      // Drawn, not a blank canvas: the cream page, and the logo's dark outline where the logo stands.
      assert.ok(shareNear(title, { x: 0, y: 0, width: 720, height: 1280 }, CREAM_TITLE, 12) > 0.5);
      assert.ok(shareNear(title, { x: 200, y: 470, width: 320, height: 170 }, [59, 10, 5], 16) > 0.2);
      assertLooksLike(title, desktop.title, 'the title');

      await reachTable(game.page);
      const table = await settled(game.page, (image) => difference(image, desktop.table).mean <= TOLERANCE.mean,
        { timeoutMs: 30000 }).catch(async () => capture(game.page));
      keep('table', table);
      assertLooksLike(table, desktop.table, 'the table');

      await touch(game.page, ...HAND_CARD_11);
      const played = await settled(game.page, (image) => difference(image, desktop.played).mean <= TOLERANCE.mean,
        { timeoutMs: 30000 }).catch(async () => capture(game.page));
      keep('played', played);
      assert.ok(difference(played, table).loudShare > 0.05, 'the touch played no card');
      assertLooksLike(played, desktop.played, 'the table after the card was played');
      assert.deepEqual(game.errors, []);
    } finally {
      await game.context.close();
    }
  });

  test('Escape and the page\'s back gesture are the back key: the title asks about leaving, and closes the question', async () => {
    const desktop = desktopRun(SEED, ['wait 240', 'key back', 'wait 60', 'screenshot asked', 'key back', 'wait 60',
      'screenshot closed'], ['asked', 'closed']);
    const game = await openGame(browser, server, `?seed=${SEED}`);
    try {
      const title = await settled(game.page, isTitleReady);
      await game.page.keyboard.press('Escape');
      const asked = await settled(game.page, (image) => difference(image, title).loudShare > 0.05);
      keep('asked', asked);
      assertLooksLike(asked, desktop.asked, 'the question after Escape');
      await game.page.goBack();
      const closed = await settled(game.page, (image) => difference(image, asked).loudShare > 0.05);
      assertLooksLike(closed, desktop.closed, 'the title after the back gesture');
      assert.equal(new URL(game.page.url()).search, `?seed=${SEED}`, 'the page stays where it is');

      // Leaving: a page cannot close itself, so it says the game has ended, and a touch starts it again.
      await game.page.keyboard.press('Escape');
      await settled(game.page, (image) => difference(image, desktop.asked).mean <= TOLERANCE.mean);
      await click(game.page, ...LEAVE);
      await game.page.locator('#loading').waitFor({ state: 'visible', timeout: 30000 });
      assert.match(await game.page.locator('#label').textContent(), /종료/);
      keep('ended', await game.page.screenshot().then(decodePng));
      await Promise.all([game.page.waitForEvent('load'), game.page.mouse.click(360, 640)]);
      await game.page.waitForFunction(() => window.matgoFirstFrame, null, { timeout: 120000 });
      assert.ok(isTitle(await settled(game.page, isTitle)));
      assert.deepEqual(game.errors, []);
    } finally {
      await game.context.close();
    }
  });

  test('a hidden tab holds the game still until it shows again', async () => {
    const game = await openGame(browser, server, `?seed=${SEED}`);
    const setHidden = (hidden) => game.page.evaluate((value) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => value });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    // The saved-games icon bobs up and down without end. Two looks can catch it at the same height on
    // either side of a turn, and a loaded machine may show no new frame for a while; so a shown title
    // must change within ten looks, and a hidden one must not change over four.
    const changes = async (looks) => {
      let previous = await capture(game.page);
      for (let look = 0; look < looks; ++look) {
        await game.page.waitForTimeout(300);
        const now = await capture(game.page);
        if (difference(previous, now).mean > 0) return true;
        previous = now;
      }
      return false;
    };
    try {
      await settled(game.page, isTitleReady);
      const visibility = () => game.page.evaluate(() => document.visibilityState);
      assert.ok(await changes(10), `the title moves while shown (the page says ${await visibility()})`);
      await setHidden(true);
      await game.page.waitForTimeout(200);
      assert.ok(!(await changes(4)), 'the title still moves while hidden');
      await setHidden(false);
      assert.ok(await changes(10), 'the title does not move again once shown');
      assert.deepEqual(game.errors, []);
    } finally {
      await game.context.close();
    }
  });

  test('guest sign-in, start and a round on auto-play reach the result popup; a reload keeps the money and the wins', async () => {
    const game = await openGame(browser, server, `?seed=${SEED}`);
    try {
      assert.equal(await storedRecord(game.page), null, 'a new browser profile has no record');
      await reachTable(game.page);
      await settled(game.page, (image) => !hasPopup(image));
      await click(game.page, ...AUTO);
      const result = await appears(game.page, hasPopup, { timeoutMs: 300000 });
      keep('result', result);

      const record = await storedRecord(game.page);
      assert.ok(record, 'the round was saved');
      assert.equal(record.wins + record.losses + record.draws, 1, JSON.stringify(record));
      assert.notEqual(record.money, 10000, 'the round moved money');

      await game.page.waitForFunction(() => Module.matgoPersisted(), null, { timeout: 30000 });
      await reload(game);
      // Read back from IndexedDB into a fresh page, and what the game saves on starting the next round
      // builds on the record (the first round's help, already seen, does not come again).
      assert.deepEqual(await storedRecord(game.page), record);
      await settled(game.page, isTitleReady);
      await click(game.page, ...GUEST);
      await settled(game.page, isSignedIn);
      await click(game.page, ...START);
      await settled(game.page, (image) => !isTitle(image));
      assert.ok(!hasPopup(await capture(game.page)), 'the help came again');
      const again = await storedRecord(game.page);
      assert.equal(again.wins, record.wins, JSON.stringify(again));
      assert.equal(again.losses, record.losses, JSON.stringify(again));
      assert.deepEqual(game.errors, []);
    } finally {
      await game.context.close();
    }
  });
});
