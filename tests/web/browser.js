// The web build in Debian's Chromium, headless with software WebGL, driven by playwright-core.
//
//   node browser.js CASE --site DIR --chromium FILE [--runner FILE --out DIR]
//
// Each case starts a fresh browser on a fresh server and exits 1 with a message when the page
// does not do what it should. The clock is held where pictures are compared: the test steps
// the game frame by frame, as the headless runner does, so both reach the same moment.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const {serve} = require('./serve.js');
const {option, requireSite, launchChromium} = require('./chromium_page.js');

const args = process.argv.slice(2);
const testCase = args[0];
const site = option(args, '--site');
const executable = option(args, '--chromium');
requireSite('browser.js', 'node browser.js CASE --site DIR --chromium FILE [--runner FILE --out DIR]',
            testCase && site, executable);

const FPS = 60;
const WIDTH = 1024, HEIGHT = 768;

function check(ok, message) {
  if (!ok) throw new Error(message);
}

async function launch(extraArgs = []) {
  const browser = await launchChromium(executable, extraArgs);
  const context = await browser.newContext({viewport: {width: WIDTH, height: HEIGHT},
                                            acceptDownloads: true});
  return {browser, context};
}

async function open(context, url) {
  const page = await context.newPage();
  page.on('pageerror', e => console.log(`page error: ${e}`));
  page.logLines = [];
  page.on('console', m => {
    page.logLines.push(m.text());
    if (process.env.QM_WEB_CONSOLE) console.log(`console: ${m.text()}`);
  });
  await page.goto(url);
  return page;
}

async function waitState(page, states, timeout = 60000) {
  await page.waitForFunction(s => s.includes(document.body.dataset.state), states, {timeout});
  return page.evaluate(() => document.body.dataset.state);
}

// Through the start card into the game; with `held` the game's clock waits for step().
async function play(page, held) {
  check(await waitState(page, ['card', 'failed']) === 'card', 'the start card did not come');
  if (held) await page.evaluate(() => Module._qm_web_hold_clock(1));
  await page.click('#play');
  check(await waitState(page, ['playing', 'failed']) === 'playing', 'the game did not start');
}

const step = (page, frames) => page.evaluate(n => Module._qm_web_step(n), frames);
const wait = (page, seconds) => step(page, Math.round(seconds * FPS));

// A tap as the runner's: down, one frame, up, at design points (origin bottom left) of a
// 1024 x 768 page.
async function tap(page, x, y) {
  await page.mouse.move(x, HEIGHT - y);
  await page.mouse.down();
  await step(page, 1);
  await page.mouse.up();
}

async function settingsText(page) {
  return page.evaluate(() => {
    try { return FS.readFile('/saves/settings.txt', {encoding: 'utf8'}); } catch (e) { return ''; }
  });
}

async function chooseGerman(page) {
  // As tests/scenarios/language_popup.script: two slow drags bring "de" into the list.
  await wait(page, 2);
  await tap(page, 777.5, 725.4);
  await wait(page, 1);
  for (let i = 0; i < 2; ++i) {
    await page.mouse.move(512, HEIGHT - 200);
    await page.mouse.down();
    for (let k = 1; k <= 30; ++k) {
      await page.mouse.move(512, HEIGHT - (200 + 400 * k / 30));
      await step(page, 1);
    }
    await page.mouse.up();
  }
  await tap(page, 512, 418);
  await step(page, 1);
}

async function storedInIndexedDB(page) {
  await page.waitForFunction(() => Module.savesStored > 0, null,
                             {timeout: 20000});
}

// Peak signal to noise ratio of the colour channels of two PNGs of one size, worked out by the
// browser's own decoder.
async function psnr(page, a, b) {
  return page.evaluate(async ([a, b]) => {
    const pixels = async base64 => {
      const blob = await (await fetch('data:image/png;base64,' + base64)).blob();
      const bitmap = await createImageBitmap(blob, {premultiplyAlpha: 'none',
                                                     colorSpaceConversion: 'none'});
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const g = canvas.getContext('2d');
      g.drawImage(bitmap, 0, 0);
      return g.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [p, q] = [await pixels(a), await pixels(b)];
    if (p.width !== q.width || p.height !== q.height)
      return {error: `${p.width}x${p.height} against ${q.width}x${q.height}`};
    let sum = 0;
    for (let i = 0; i < p.data.length; i += 4)
      for (let c = 0; c < 3; ++c) sum += (p.data[i + c] - q.data[i + c]) ** 2;
    const mse = sum / (p.width * p.height * 3);
    return {db: mse === 0 ? Infinity : 10 * Math.log10(255 * 255 / mse)};
  }, [a.toString('base64'), b.toString('base64')]);
}

// The same walk through the game, in the runner's script language and in the browser.
const WALK = [
  ['wait', 3], ['shot', 'title'],
  ['tap', 370.3, 163.3], ['wait', 4], ['shot', 'hub'],
  ['tap', 392, 495], ['wait', 4.5], ['shot', 'spa'],
  // The shower: picked up and moved over the face.
  ['down', 539, 60], ['frame'], ['move', 500, 250], ['wait', 1], ['shot', 'tool'], ['up']
];

// Two fingers in the spa: the shower held by the first, the second put down, moved and lifted.
const TOUCH_WALK = [
  ['wait', 3], ['tap', 370.3, 163.3], ['wait', 4], ['tap', 392, 495], ['wait', 4.5],
  ['down', 539, 60], ['frame'], ['move', 500, 250], ['wait', 0.5],
  ['down', 900, 600, 1], ['frame'], ['move', 880, 560, 1], ['frame'], ['move', 520, 260],
  ['wait', 0.5], ['up', 1], ['wait', 0.5], ['shot', 'fingers'], ['up']
];

// As tests/scenarios/hub_spa_back.script.
const BACK_WALK = [
  ['wait', 3], ['tap', 370.3, 163.3], ['wait', 4], ['tap', 392, 495], ['wait', 3], ['back'],
  ['wait', 2], ['shot', 'back']
];

// Plays `walk` with the headless runner and in the page (through `input`'s tap, down, move and
// up), and compares each shot.
async function sameAsRunner(page, walk, input) {
  const runner = option(args, '--runner'), out = option(args, '--out');
  check(runner && out, 'this case needs --runner and --out');
  fs.mkdirSync(out, {recursive: true});
  const script = walk.map(([cmd, ...a]) => {
    if (cmd === 'shot') return `shot ${path.join(out, a[0] + '-native.png')}`;
    const finger = (cmd === 'down' || cmd === 'move') && a.length === 3 ? a.pop()
                   : cmd === 'up' && a.length === 1 ? a.pop() : null;
    return [cmd, ...a].join(' ') + (finger === null ? '' : ` finger ${finger}`);
  });
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'quillmere-web-'));
  try {
    execFileSync(runner, ['--view-policy', 'keep', '--size', `${WIDTH}x${HEIGHT}`,
                          '--data-dir', data, '--trace', '/dev/null'],
                 {input: script.join('\n') + '\n', stdio: ['pipe', 'inherit', 'inherit']});
  } finally {
    fs.rmSync(data, {recursive: true, force: true});
  }
  await play(page, true);
  for (const [cmd, ...a] of walk) {
    if (cmd === 'wait') await wait(page, a[0]);
    else if (cmd === 'frame') await step(page, 1);
    else if (cmd === 'shot') {
      const web = await page.screenshot({path: path.join(out, a[0] + '-web.png')});
      const native = fs.readFileSync(path.join(out, a[0] + '-native.png'));
      const r = await psnr(page, web, native);
      check(!r.error, `${a[0]}: ${r.error}`);
      console.log(`${a[0]}: ${r.db.toFixed(1)} dB`);
      check(r.db >= 40,
            `${a[0]}: the browser's picture is ${r.db.toFixed(1)} dB from the runner's, under 40`);
    } else {
      await input[cmd](...a);
    }
  }
}

async function mouseDown(page, x, y) {
  await page.mouse.move(x, HEIGHT - y);
  await page.mouse.down();
}

const cases = {
  // The start card, the title, the hub, the spa and a tool in use, each as the runner draws it.
  async screens({context, url}) {
    const page = await open(context, url);
    check(await waitState(page, ['card', 'failed']) === 'card', 'the start card did not come');
    await page.screenshot({path: path.join(option(args, '--out'), 'card-web.png')});
    await sameAsRunner(page, WALK, {tap: (x, y) => tap(page, x, y),
                                    down: (x, y) => mouseDown(page, x, y),
                                    move: (x, y) => page.mouse.move(x, HEIGHT - y),
                                    up: () => page.mouse.up()});
  },

  // Fingers on a touch screen, each with its own identifier: a second finger that comes and
  // goes while the first holds the shower changes nothing, as in the runner.
  async touches({context, url}) {
    const touch = await context.browser().newContext({viewport: {width: WIDTH, height: HEIGHT},
                                                      hasTouch: true});
    const page = await open(touch, url);
    check(await waitState(page, ['card', 'failed']) === 'card', 'the start card did not come');
    const cdp = await touch.newCDPSession(page);
    const down = new Map();  // finger -> point
    const point = ([id, p]) => ({x: p[0], y: HEIGHT - p[1], id: 40 + id});
    // A start or a move lists every finger down; an end lists the finger lifted.
    const send = (type, lifted) => cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: lifted === undefined ? [...down].map(point) : [point([lifted, down.get(lifted)])]
    });
    const fingers = {
      tap: async (x, y) => {
        down.set(0, [x, y]); await send('touchStart'); await step(page, 1);
        await send('touchEnd', 0); down.delete(0);
      },
      down: async (x, y, finger = 0) => { down.set(finger, [x, y]); await send('touchStart'); },
      move: async (x, y, finger = 0) => { down.set(finger, [x, y]); await send('touchMove'); },
      up: async (finger = 0) => { await send('touchEnd', finger); down.delete(finger); }
    };
    await sameAsRunner(page, TOUCH_WALK, fingers);
  },

  // Browsers start sound suspended; the start card's tap sets it going.
  async audio({context, url}) {
    const page = await open(context, url);
    await play(page, false);
    const state = await page.evaluate(async () => {
      for (let i = 0; i < 50 && Module.audioContext.state !== 'running'; ++i)
        await new Promise(r => setTimeout(r, 100));
      return Module.audioContext.state;
    });
    check(state === 'running', `the audio context is ${state} after the first tap`);
  },

  // German chosen on the title's language popup is German after a reload; a reload that cuts
  // into the copy to IndexedDB leaves the old store or the new one, whole.
  async language({context, url}) {
    let page = await open(context, url);
    await play(page, true);
    await chooseGerman(page);
    const chosen = await settingsText(page);
    check(/MyMultiLanguageID.*10/.test(chosen), `the choice is not in the settings:\n${chosen}`);
    await storedInIndexedDB(page);
    await page.reload();
    await play(page, true);
    const kept = await settingsText(page);
    check(kept === chosen, `after a reload the settings read\n${kept}\nnot\n${chosen}`);

    const fresh = await context.browser().newContext({viewport: {width: WIDTH, height: HEIGHT}});
    page = await open(fresh, url);
    await play(page, true);
    await chooseGerman(page);
    await page.reload();
    await play(page, true);
    const after = await settingsText(page);
    const damaged = await page.evaluate(() => FS.analyzePath('/saves/settings.txt.bad').exists);
    check((after === '' || after === chosen) && !damaged,
          `a reload during the copy left\n${after}\n(a damaged copy set aside: ${damaged})`);
  },

  // The spa's share button hands over the picture; without the Web Share API it downloads.
  async share({context, url}) {
    const page = await open(context, url);
    await play(page, true);
    await wait(page, 3);
    await tap(page, 370.3, 163.3);
    await wait(page, 4);
    await tap(page, 392, 495);
    await wait(page, 4.5);
    await tap(page, 49, 721);
    await step(page, 60);
    const download = page.waitForEvent('download', {timeout: 20000});
    await tap(page, 389, 721);
    await step(page, 1);
    const file = await (await download).path();
    const png = fs.readFileSync(file);
    check(png.subarray(1, 4).toString() === 'PNG', 'the shared file is no PNG');
    const w = png.readUInt32BE(16), h = png.readUInt32BE(20);
    check(w === WIDTH && h === HEIGHT, `the shared picture is ${w}x${h}`);
  },

  // The context taken away and given back: the same screen is drawn again.
  async context({context, url}) {
    const page = await open(context, url);
    await play(page, true);
    await wait(page, 3);
    await tap(page, 370.3, 163.3);
    await wait(page, 4);
    await step(page, 0);
    const before = await page.screenshot();
    await page.evaluate(() => new Promise(resolve => {
      const canvas = document.getElementById('canvas');
      const gl = canvas.getContext('webgl');
      const lose = gl.getExtension('WEBGL_lose_context');
      canvas.addEventListener('webglcontextlost', () => setTimeout(() => lose.restoreContext(), 100),
                              {once: true});
      canvas.addEventListener('webglcontextrestored', () => setTimeout(resolve, 0), {once: true});
      lose.loseContext();
    }));
    await step(page, 0);
    const after = await page.screenshot();
    if (process.env.QM_WEB_KEEP) {
      fs.writeFileSync(path.join(process.env.QM_WEB_KEEP, 'context-before.png'), before);
      fs.writeFileSync(path.join(process.env.QM_WEB_KEEP, 'context-after.png'), after);
    }
    const r = await psnr(page, before, after);
    console.log(`after the restore: ${r.db.toFixed(1)} dB`);
    check(r.db >= 40, `the screen after the restore is ${r.db.toFixed(1)} dB from before`);
  },

  // Escape and Backspace are the back key: the spa goes back to the hub, as with the runner's
  // back.
  async keys({context, url}) {
    for (const key of ['Escape', 'Backspace']) {
      const page = await open(context, url);
      await sameAsRunner(page, BACK_WALK, {tap: (x, y) => tap(page, x, y),
                                           back: () => page.keyboard.press(key)});
      await page.close();
    }
  },

  // On a display of two device pixels per point the canvas has twice the pixels; a smaller
  // window makes it smaller at the next frame, and the picture keeps its shape in it.
  async hidpi({context, url}) {
    const hidpi = await context.browser().newContext({viewport: {width: WIDTH, height: HEIGHT},
                                                      deviceScaleFactor: 2});
    const page = await open(hidpi, url);
    await play(page, true);
    await wait(page, 3);
    const size = () => page.evaluate(() => {
      const c = document.getElementById('canvas');
      return `${c.width}x${c.height}`;
    });
    check(await size() === '2048x1536', `the canvas is ${await size()} on a 2x display`);
    await page.setViewportSize({width: 900, height: 500});
    await step(page, 1);
    check(await size() === '1800x1000', `the canvas is ${await size()} after the resize`);
    // The title's play button, now in the middle of a wider picture, still answers.
    const scale = 500 / HEIGHT, left = (900 - WIDTH * scale) / 2;
    await page.mouse.move(left + 370.3 * scale, 500 - 163.3 * scale);
    await page.mouse.down();
    await step(page, 1);
    await page.mouse.up();
    await wait(page, 4);
    check(page.logLines.some(l => l.includes('sendScreen "Quillmere_LevelScreen"')),
          'the play button took no tap after the resize');
  },

  // After one visit the service worker serves the whole game with the server gone.
  async offline({context, url, server}) {
    let page = await open(context, url);
    await play(page, false);
    await page.evaluate(() => navigator.serviceWorker.ready.then(async () => {
      for (let i = 0; i < 100 && !navigator.serviceWorker.controller; ++i)
        await new Promise(r => setTimeout(r, 100));
      const cache = await caches.open('quillmere');
      for (let i = 0; i < 300 && !(await cache.match('quillmere.data')); ++i)
        await new Promise(r => setTimeout(r, 100));
    }));
    server.online = false;
    await page.reload();
    await play(page, false);
  },

  'pack-short': async ({context, url}) => failsToLoad(await open(context, url)),
  'pack-missing': async ({context, url}) => failsToLoad(await open(context, url)),
  'no-webgl': async ({context, url}) => failsToLoad(await open(context, url))
};

async function failsToLoad(page) {
  check(await waitState(page, ['card', 'playing', 'failed']) === 'failed', 'the page did not fail');
  const text = await page.innerText('body');
  check(text.includes('The game could not be loaded. Reload to try again.'),
        `the page says: ${text}`);
}

(async () => {
  const run = cases[testCase];
  if (!run) {
    console.error(`browser.js: no case '${testCase}'; cases: ${Object.keys(cases).join(', ')}`);
    process.exit(2);
  }
  const pack = testCase === 'pack-short' ? 'short' : testCase === 'pack-missing' ? 'missing' : 'whole';
  const server = await serve(path.resolve(site), {pack});
  const {browser, context} = await launch(testCase === 'no-webgl' ? ['--disable-3d-apis'] : []);
  let code = 0;
  try {
    await run({context, url: server.url, server});
  } catch (e) {
    console.error(`${testCase}: ${e.message}`);
    code = 1;
  }
  await browser.close();
  await server.close();
  process.exit(code);
})();
