// A measurement, not a test: the game's frame in the browser against one opaque full-screen
// blit in the same page, per screen, as `blit_ratio` in docs/performance.md is natively.
//
//   node tests/web/frame_blit.js --site build/web/site --chromium /usr/bin/chromium \
//       [--frames N] [--shots DIR]
//
// The clock is held and each screen reached as its scenario reaches it; then, ROUNDS times in
// turn, N frames of the game (each `_qm_web_step(1)` followed by a one-pixel readPixels, which
// waits for the frame to be drawn) and N blits on a second 1024 x 768 WebGL canvas of the page
// (clear, one 1024 x 768 opaque texture drawn texel for pixel without blending, readPixels).
// Prints the mean frame and blit in ms and their ratio, the range over the rounds. With --shots
// the page is saved as DIR/SCREEN.png when the screen is reached, to see what was timed.
'use strict';
const fs = require('fs');
const path = require('path');
const {serve} = require('./serve.js');
const {option, requireSite, launchChromium} = require('./chromium_page.js');

const args = process.argv.slice(2);
const site = option(args, '--site');
const executable = option(args, '--chromium');
const FRAMES = Number(option(args, '--frames', '60'));
const shots = option(args, '--shots', null);
const ROUNDS = 5;
requireSite('frame_blit.js', 'node frame_blit.js --site DIR --chromium FILE [--frames N] [--shots DIR]', site, executable);

const WIDTH = 1024, HEIGHT = 768, FPS = 60;
const HUB = [['wait', 3], ['tap', 370.3, 163.3], ['wait', 4]];
const SCREENS = [
  ['title', [['wait', 3]]],
  ['hub', [['tap', 370.3, 163.3], ['wait', 4]]],
  ['spa', [['tap', 392, 495], ['wait', 4.5]]],
  ['makeover', [['tap', 656.8, 494.7], ['wait', 5.5]]],
  ['hidden', [['tap', 393, 249], ['wait', 9.8]]],
  ['tailoring', [['tap', 660, 228], ['wait', 6.5]]]
];

const step = (page, frames) => page.evaluate(n => Module._qm_web_step(n), frames);

async function walk(page, moves) {
  for (const [cmd, x, y] of moves) {
    if (cmd === 'wait') {
      await step(page, Math.round(x * FPS));
    } else {
      await page.mouse.move(x, HEIGHT - y);
      await page.mouse.down();
      await step(page, 1);
      await page.mouse.up();
    }
  }
}

// The blit's canvas, texture and program, made once in the page.
function setUpBlit() {
  const canvas = document.createElement('canvas');
  canvas.width = 1024;
  canvas.height = 768;
  const gl = canvas.getContext('webgl', {alpha: false, antialias: false, depth: false});
  const shader = (type, text) => {
    const s = gl.createShader(type);
    gl.shaderSource(s, text);
    gl.compileShader(s);
    return s;
  };
  const program = gl.createProgram();
  gl.attachShader(program, shader(gl.VERTEX_SHADER,
      'attribute vec2 p; varying vec2 t;' +
      'void main() { t = p * 0.5 + 0.5; gl_Position = vec4(p, 0.0, 1.0); }'));
  gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
      'precision mediump float; varying vec2 t; uniform sampler2D s;' +
      'void main() { gl_FragColor = texture2D(s, t); }'));
  gl.linkProgram(program);
  gl.useProgram(program);
  gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
  gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
  gl.enableVertexAttribArray(0);
  gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
  const texels = new Uint8Array(1024 * 768 * 4);
  for (let i = 0; i < texels.length; ++i) texels[i] = (i & 3) === 3 ? 255 : (i * 37) & 255;
  gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
  gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 1024, 768, 0, gl.RGBA, gl.UNSIGNED_BYTE, texels);
  for (const [k, v] of [[gl.TEXTURE_MIN_FILTER, gl.NEAREST], [gl.TEXTURE_MAG_FILTER, gl.NEAREST],
                        [gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE], [gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE]])
    gl.texParameteri(gl.TEXTURE_2D, k, v);
  gl.disable(gl.BLEND);
  gl.viewport(0, 0, 1024, 768);
  window.blitGL = gl;
}

// Mean ms of a game frame and of a blit, each over `frames`, in one evaluation.
function timeRound(frames) {
  const pixel = new Uint8Array(4);
  const game = document.querySelector('#canvas').getContext('webgl');
  const blit = window.blitGL;
  game.readPixels(0, 0, 1, 1, game.RGBA, game.UNSIGNED_BYTE, pixel);
  let t = performance.now();
  for (let i = 0; i < frames; ++i) {
    Module._qm_web_step(1);
    game.readPixels(0, 0, 1, 1, game.RGBA, game.UNSIGNED_BYTE, pixel);
  }
  const frame = (performance.now() - t) / frames;
  blit.readPixels(0, 0, 1, 1, blit.RGBA, blit.UNSIGNED_BYTE, pixel);
  t = performance.now();
  for (let i = 0; i < frames; ++i) {
    blit.clear(blit.COLOR_BUFFER_BIT);
    blit.drawArrays(blit.TRIANGLE_STRIP, 0, 4);
    blit.readPixels(0, 0, 1, 1, blit.RGBA, blit.UNSIGNED_BYTE, pixel);
  }
  return {frame, blit: (performance.now() - t) / frames};
}

async function main() {
  const server = await serve(path.resolve(site));
  const browser = await launchChromium(executable);
  try {
    const page = await (await browser.newContext({viewport: {width: WIDTH, height: HEIGHT}}))
        .newPage();
    page.on('pageerror', e => console.log(`page error: ${e}`));
    await page.goto(server.url);
    await page.waitForFunction(() => ['card', 'failed'].includes(document.body.dataset.state),
                               null, {timeout: 60000});
    await page.evaluate(() => Module._qm_web_hold_clock(1));
    await page.click('#play');
    await page.waitForFunction(() => document.body.dataset.state === 'playing', null,
                               {timeout: 60000});
    await page.evaluate(setUpBlit);
    console.log('screen      frame_ms          blit_ms         ratio');
    for (const [name, moves] of SCREENS) {
      // Each level is entered from the hub, reached afresh from the title after a reload.
      if (!['title', 'hub'].includes(name)) {
        await page.reload();
        await page.waitForFunction(() => document.body.dataset.state === 'card', null,
                                   {timeout: 60000});
        await page.evaluate(() => Module._qm_web_hold_clock(1));
        await page.click('#play');
        await page.waitForFunction(() => document.body.dataset.state === 'playing', null,
                                   {timeout: 60000});
        await page.evaluate(setUpBlit);
        await walk(page, HUB);
      }
      await walk(page, moves);
      if (shots) {
        fs.mkdirSync(shots, {recursive: true});
        await page.screenshot({path: path.join(shots, `${name}.png`)});
      }
      const rounds = [];
      for (let r = 0; r < ROUNDS; ++r) rounds.push(await page.evaluate(timeRound, FRAMES));
      const range = key => {
        const v = rounds.map(x => x[key]);
        return `${Math.min(...v).toFixed(2)} to ${Math.max(...v).toFixed(2)}`;
      };
      const ratios = rounds.map(x => x.frame / x.blit);
      console.log(`${name.padEnd(11)} ${range('frame').padEnd(17)} ${range('blit').padEnd(15)} ` +
                  `${Math.min(...ratios).toFixed(2)} to ${Math.max(...ratios).toFixed(2)}`);
    }
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch(e => { console.error(`frame_blit.js: ${e.message}`); process.exit(1); });
