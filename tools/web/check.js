// Plays the browser build in headless Chromium (playwright-core) from a
// static server on 127.0.0.1, and prints what it measured.
//
//   node tools/web/check.js URL WORK
//
// URL serves the folder of tools/web/build; WORK is a folder for shots.
// Exit status 0 when every check passed.
"use strict";
const { chromium } = require("playwright-core");
const fs = require("fs");
const path = require("path");

const [url, work] = process.argv.slice(2);
const chromiumPath = process.env.HIRYO_CHROMIUM || "/usr/bin/chromium";
let failures = 0;
const say = (text) => console.log("web check: " + text);
const fail = (text) => { failures++; say("FAILED: " + text); };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The game's save folder in the page's file system.
const save = "/hiryo/save/";

async function launch(extraArgs = []) {
  return chromium.launch({ executablePath: chromiumPath, headless: true,
    args: ["--no-sandbox", "--autoplay-policy=user-gesture-required", ...extraArgs] });
}

// A page of the context at url with its console kept; 960 x 588 CSS pixels
// give a canvas of exactly 960 x 540.
async function open(context, query = "") {
  const page = await context.newPage();
  page.lines = [];
  page.on("console", (m) => page.lines.push(m.text()));
  page.on("pageerror", (e) => page.lines.push("page error: " + e.message));
  await page.setViewportSize({ width: 960, height: 588 });
  page.loadedAt = Date.now();
  await page.goto(url + query);
  return page;
}

async function started(page, ms = 60000) {
  await page.waitForFunction(() => window.Module && Module.hiryo && Module.hiryo.firstFrameAt, null, { timeout: ms });
}
async function ended(page, ms = 60000) {
  await page.waitForFunction(() => Module.hiryo.status !== undefined, null, { timeout: ms });
  return page.evaluate(() => Module.hiryo.status);
}
async function file(page, p) {
  const bytes = await page.evaluate((p) => { const b = Module.hiryo.file(p); return b ? Array.from(b) : null; }, p);
  return bytes ? Buffer.from(bytes) : null;
}
async function settled(page) {
  await page.waitForFunction(() => !Module.hiryo.busy(), null, { timeout: 20000 });
}
// A click on the canvas at the game's logical point, held as a hand would.
async function click(page, x, y, right = false) {
  const box = await page.locator("#canvas").boundingBox();
  x = box.x + (x * box.width) / 960;
  y = box.y + (y * box.height) / 540;
  await page.mouse.move(x, y);
  await sleep(120);
  await page.mouse.down({ button: right ? "right" : "left" });
  await sleep(80);
  await page.mouse.up({ button: right ? "right" : "left" });
  await sleep(250);
}
// Her floor in a suspend file: units of 176 bytes after a count, the kind's
// text first, the floor at 140.
function herFloor(bytes) {
  if (!bytes || bytes.length < 4) return -1;
  const n = bytes.readInt32LE(0);
  for (let i = 0; i < n && 4 + 176 * (i + 1) <= bytes.length; i++) {
    const u = bytes.subarray(4 + 176 * i, 4 + 176 * (i + 1));
    if (u.subarray(0, 7).toString("latin1") === "Player\0") return u.readInt32LE(140);
  }
  return -1;
}

// The busy scene as the game saves it (--shot) and as the page shows it:
// the same start held before its 90th frame, the canvas's own pixels.
async function shots(browser, tag) {
  const scene = `?renderer=${tag}&arg=--shot&arg=busy&arg=/busy.png`;
  let context = await browser.newContext();
  let page = await open(context, scene);
  const status = await ended(page, 90000);
  const png = await file(page, "/busy.png");
  if (status !== 0 || !png) fail(`${tag}: the busy scene's shot was not saved (status ${status})\n` + page.lines.join("\n"));
  else fs.writeFileSync(path.join(work, `${tag}-busy.png`), png);
  await context.close();

  context = await browser.newContext();
  page = await open(context, scene + "&hold=90");
  await started(page);
  await page.waitForFunction(() => Module.hiryo.frames() >= 90, null, { timeout: 90000 });
  await sleep(500);
  await page.locator("#canvas").screenshot({ path: path.join(work, `${tag}-canvas.png`) });
  await context.close();
}

(async () => {
  const browser = await launch();

  // 1. The title, timed; then the clicks of a player: options, a climb, a
  // step, an attack, a suspend.
  let context = await browser.newContext();
  let page = await open(context);
  await started(page);
  const title = await page.evaluate(() => Module.hiryo.firstFrameAt);
  say(`title's first frame ${Math.round(title)} ms after the page began loading`);
  if (!(await page.evaluate(() => Module.hiryo.kept()))) fail("the saves are not kept in IndexedDB");
  await sleep(1500);
  const soundState = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  const soundAtStart = await soundState();
  // Headless Chromium lets sound run before any gesture; a browser that
  // holds it back leaves it suspended until the first one, as here.
  if (soundAtStart === "running") await page.evaluate(() => Module.SDL2.audioContext.suspend());
  const soundBefore = await soundState();
  await click(page, 480, 200);  // the prologue ends
  const soundAfter = await soundState();
  if (soundBefore !== "suspended" || soundAfter !== "running")
    fail(`the sound did not start on the first click (${soundAtStart}, held: ${soundBefore}, then ${soundAfter})`);
  else say(`sound: ${soundAtStart} at the start (held back: ${soundBefore}), ${soundAfter} after the first click`);
  // A window that loses the focus pauses the game, as the desktop's does.
  await page.evaluate(() => window.dispatchEvent(new FocusEvent("blur")));
  await sleep(300);
  const pausedAt = await page.evaluate(() => Module.hiryo.frames());
  await sleep(1000);
  const pausedFrames = (await page.evaluate(() => Module.hiryo.frames())) - pausedAt;
  await page.evaluate(() => window.dispatchEvent(new FocusEvent("focus")));
  await sleep(1000);
  const resumedFrames = (await page.evaluate(() => Module.hiryo.frames())) - pausedAt - pausedFrames;
  if (pausedFrames !== 0 || resumedFrames <= 0)
    fail(`focus: ${pausedFrames} frames ran in the second without the focus, ${resumedFrames} after it came back`);
  else say(`focus: no frame without it, ${resumedFrames} in the second after`);
  await sleep(800);
  await click(page, 480, 200);  // the logo gives way to the menu
  await sleep(1200);
  await click(page, 702, 318);  // オプション
  await sleep(800);
  await click(page, 448, 408);  // battle speed: 2x
  await click(page, 400, 452);  // OK
  await sleep(800);
  await click(page, 306, 318);  // the main tower
  await sleep(4000);
  await click(page, 480, 200);  // one step up
  await sleep(3000);
  await click(page, 200, 30);   // attack the floor below
  await sleep(3000);
  await click(page, 640, 526);  // 中断する
  await sleep(800);
  await click(page, 493, 336);  // OK
  const status = await ended(page, 20000).catch(() => "none");
  await settled(page);
  const system = await file(page, save + "system.dat");  // written as the session ends
  if (!system || system.length < 36 || system.readInt32LE(32) !== 1)
    fail("the options screen's change did not reach system.dat");
  else say("options: battle speed 2x written");
  const suspended = await file(page, save + "save.dat");
  const floor = herFloor(suspended);
  if (status !== 0) fail(`the suspend did not end the session (status ${status})\n` + page.lines.join("\n"));
  if (floor !== 2) fail(`after a step she should stand on floor 2 in the suspend file, not ${floor}`);
  else say("climb: a step and an attack, suspended on floor 2");
  await page.screenshot({ path: path.join(work, "ended.png") });

  // 2. A reload finds both, and the title resumes the climb.
  await page.reload();
  await started(page);
  const again = await file(page, save + "save.dat");
  const systemAgain = await file(page, save + "system.dat");
  if (!again || !suspended || Buffer.compare(again, suspended) !== 0) fail("the suspend file did not survive the reload");
  if (!systemAgain || systemAgain.readInt32LE(32) !== 1) fail("the options did not survive the reload");
  await sleep(1500);
  await click(page, 480, 200);
  await sleep(800);
  await click(page, 480, 200);
  await sleep(1200);
  await page.screenshot({ path: path.join(work, "title-resume.png") });
  await click(page, 306, 318);  // 中断中です！: resume
  await sleep(3000);
  await settled(page);
  if (await file(page, save + "save.dat")) fail("resuming did not take the suspend file");
  else if (failures === 0) say("reload: options and suspend kept; the climb resumed");
  await page.screenshot({ path: path.join(work, "resumed.png") });
  await context.close();

  // 3. A fall on the test tower, shared and registered: the share opens its
  // link in a new tab; after a reload the record and its screenshot are
  // there, and the records screen shares it again.
  context = await browser.newContext();
  const links = [];
  await context.route("https://twitter.com/**", (r) => {
    links.push(decodeURIComponent(r.request().url()));
    return r.fulfill({ status: 200, contentType: "text/plain", body: "shared" });
  });
  page = await open(context, "?arg=--test-tower&arg=--hp&arg=1&arg=--enemy&arg=Zako:4");
  await started(page);
  await sleep(2000);
  await click(page, 212, 30);   // 攻撃: the enemy outlives her blow and fells her
  await sleep(6000);
  await click(page, 480, 300);  // the fall gives way to the registration
  await sleep(2500);
  await click(page, 632, 240);  // OK, without a comment
  await sleep(1500);
  let tab = context.waitForEvent("page", { timeout: 10000 }).catch(() => null);
  await click(page, 520, 200);  // ツイートする
  let opened = await tab;
  const expected = ["https://twitter.com/intent/tweet?text=", "到達階: 3階", "ザロンによる攻撃で力尽きる。", "hashtags=緋陵の塔"];
  const sharedOk = (link) => link && expected.every((t) => link.includes(t));
  if (!opened || !sharedOk(links[0])) fail(`the registration's share opened ${opened ? "a tab at " + links[0] : "no tab"}`);
  else if (await opened.evaluate(() => window.opener !== null)) fail("the shared tab can reach the game's page (window.opener)");
  else say("share: a new tab at " + links[0].slice(0, 60) + "…");
  await sleep(1500);
  await click(page, 248, 200);  // 登録する
  await page.waitForFunction((p) => Module.hiryo.file(p) !== null, save + "ranking0.png", { timeout: 20000 })
    .catch(() => {});
  await settled(page);
  // The record and its screenshot, the gallery (a fall counts) and the
  // beginner towers' progress.
  const kept = ["ranking0.dat", "ranking0.png", "gallery.sav", "begin.dat"];
  const before = await Promise.all(kept.map((f) => file(page, save + f)));
  await page.goto(url);  // the title, not the test tower again
  await started(page);
  const after = await Promise.all(kept.map((f) => file(page, save + f)));
  const [record, screenshot] = before;
  const lost = kept.filter((f, i) => !before[i] || !after[i] || Buffer.compare(before[i], after[i]) !== 0);
  if (!record || !screenshot || screenshot.length < 1000) fail("the registration wrote no record with a screenshot");
  else if (lost.length > 0) fail("these did not survive the reload as they were: " + lost.join(", "));
  else say(`record: ${record.length} bytes and a screenshot of ${screenshot.length} bytes, the gallery and the beginner progress kept after a reload`);
  await sleep(1500);
  await click(page, 480, 200);
  await sleep(800);
  await click(page, 480, 200);
  await sleep(2500);
  await click(page, 376, 436);  // 記録
  await sleep(2000);
  await click(page, 480, 112);  // the first record
  await sleep(2500);
  await page.screenshot({ path: path.join(work, "record.png") });
  tab = context.waitForEvent("page", { timeout: 10000 }).catch(() => null);
  await click(page, 860, 424);  // ツイートする
  opened = await tab;
  if (!opened || links.length !== 2 || !sharedOk(links[1])) fail("the records screen's share opened no tab at its link");
  else say("share from the records screen: a new tab at the same link");
  await context.close();

  // 4. Frames of an automatic climb, as the game measures them.
  context = await browser.newContext();
  page = await open(context, "?arg=--autoplay&arg=--stop-at&arg=8&env=HIRYO_FRAME_STATS=1&env=HIRYO_SEED=1");
  await ended(page, 240000).catch(() => fail("the automatic climb did not end"));
  const stats = page.lines.filter((l) => /frame intervals|autoplay|renderer:/.test(l));
  stats.forEach((l) => say(l));
  if (!stats.some((l) => /autoplay stopped at the stop floor/.test(l))) fail("the automatic climb did not reach floor 8");
  await context.close();

  // 5. The busy scene against the reference image, with WebGL and without.
  await shots(browser, "webgl");

  // 6. When things go wrong: no data.dat, a damaged one, no IndexedDB.
  context = await browser.newContext();
  page = await context.newPage();
  await page.route("**/data.dat", (r) => r.fulfill({ status: 404, body: "gone" }));
  await page.goto(url);
  await page.waitForSelector("#retry:not([hidden])", { timeout: 20000 });
  say("no data.dat: " + (await page.textContent("#say")).replace(/\n/g, " "));
  await page.unroute("**/data.dat");
  await page.click("#retry");
  await started(page).catch(() => fail("the retry after a failed download did not start the game"));
  await context.close();

  context = await browser.newContext();
  page = await context.newPage();
  await page.route("**/data.dat", async (r) => {
    const response = await r.fetch();
    const body = await response.body();
    body[body.length >> 1] ^= 0xff;
    await r.fulfill({ response, body });
  });
  await page.goto(url);
  await page.waitForSelector("#retry:not([hidden])", { timeout: 20000 });
  const damaged = await page.textContent("#say");
  if (!/SHA-256/.test(damaged)) fail("a damaged data.dat was not told as such: " + damaged);
  else say("damaged data.dat: " + damaged.replace(/\n/g, " "));
  await context.close();

  // Two tabs of the site: the second keeps nothing and says so, as a
  // second copy of the program does; the first still saves.
  context = await browser.newContext();
  const first = await open(context);
  await started(first);
  const second = await open(context);
  await started(second);
  const told = await second.textContent("#note");
  const refused = second.lines.some((l) => /another copy of the game is using the save folder/.test(l));
  if (!/別のタブ/.test(told) || !refused) fail(`a second tab did not refuse the saves (page: "${told}", game: ${refused})`);
  else say("a second tab: " + told);
  if (!(await first.evaluate(() => Module.hiryo.holdsSaves()))) fail("the first tab lost the saves to the second");
  await context.close();

  // A screen of twice the density: the picture fills the canvas.
  context = await browser.newContext({ deviceScaleFactor: 2 });
  page = await open(context, "?renderer=software");
  await started(page);
  await sleep(1000);
  const corner = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return Array.from(c.getContext("2d").getImageData((c.width * 3) >> 2, (c.height * 3) >> 2, 1, 1).data);
  });
  if (corner[3] !== 255 || corner[0] + corner[1] + corner[2] === 0)
    fail(`at twice the density the canvas's lower right stays empty (${corner})`);
  else say(`twice the density: the picture reaches the canvas's lower right (${corner})`);
  await context.close();

  context = await browser.newContext();
  await context.addInitScript(() => { Object.defineProperty(window, "indexedDB", { value: undefined }); });
  page = await open(context);
  await started(page).catch(() => fail("without IndexedDB the game did not start"));
  const note = await page.textContent("#note");
  if (!/保存できません/.test(note)) fail("without IndexedDB the page did not say that nothing is kept");
  else say("no IndexedDB: " + note);
  await context.close();
  await browser.close();

  const soft = await launch(["--disable-webgl", "--disable-3d-apis"]);
  await shots(soft, "software");
  await soft.close();

  say(failures === 0 ? "the page checks passed" : `${failures} page checks failed`);
  process.exit(failures === 0 ? 0 : 1);
})().catch((e) => {
  say("FAILED: " + (e.stack || e));
  process.exit(1);
});
