// The browser as the game's platform, in a real browser: a phone (844x390 at three pixels to
// the point, touch) and a desktop (1280x720, mouse and keyboard) each start a race from Home
// and drive it far enough to collect coins; a hidden tab pauses the race; a phone held upright
// is asked to turn; a browser gamepad drives. Screenshots of both viewports go to HD_SHOTS.
// Run by scripts/test-web beside the other programs of tests/web.
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import path from "node:path";
import {
  assert, check, elementCenter, endGame, finish, launchBrowser, openGame, scratch, shots, stateOf,
} from "./harness.mjs";

const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const desktop = { viewport: { width: 1280, height: 720 } };
// Long enough on the first stage to pass its first coins, on a loaded two-core machine too.
const driveMs = 9000;

// A fresh player's coin balance, as the desktop game starts it.
const startingCoins = (() => {
  const out = path.join(scratch, "fresh-state.json");
  execFileSync(process.env.HD_DESKTOP_GAME, ["--headless", "--until", "0.1", "--data-dir",
    path.join(scratch, "fresh-data"), "--state-out", out], { stdio: "pipe" });
  return JSON.parse(readFileSync(out, "utf8")).settings.ORV_COIN ?? 0;
})();

// Fingers through the browser's own touch input, several at once: a finger is { x, y, id }.
async function touchInput(game, type, touchPoints) {
  if (!game.cdp) game.cdp = await game.context.newCDPSession(game.page);
  await game.cdp.send("Input.dispatchTouchEvent", { type, touchPoints });
}

async function fingerDown(game, finger) {
  game.fingers = [...(game.fingers || []), finger];
  await touchInput(game, "touchStart", game.fingers);
}

// Lifts one finger; the others stay on the glass.
async function fingerUp(game, finger) {
  game.fingers = game.fingers.filter((f) => f.id !== finger.id);
  await touchInput(game, "touchEnd", [finger]);
}

async function tap(game, at) {
  const finger = { ...at, id: 1 };
  await fingerDown(game, finger);
  await game.page.waitForTimeout(80);
  await fingerUp(game, finger);
}

// The race's state once the page ends it: the scene, the stack and the coins it earned.
async function raceEnd(game) {
  const code = await endGame(game);
  assert(code === 0, "the game exited with " + code + ":\n" + game.lines.join("\n"));
  assert(game.errors.length === 0, "console errors:\n" + game.errors.join("\n"));
  return stateOf(game.lines);
}

function assertDroveAndCollected(state) {
  assert(/^Level\d+$/.test(state.scene), "the race never started: " + JSON.stringify(state));
  const coins = state.settings.ORV_COIN ?? 0;
  assert(coins > startingCoins, `no coins collected (${coins}, started with ${startingCoins})`);
}

function audioState(game) {
  return game.page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext
    ? Module.SDL2.audioContext.state : "none");
}

const browser = await launchBrowser();

await check("a phone: START by touch, the gas held by touch with the brake touched beside it drives and collects coins", async () => {
  const game = await openGame(browser, "state-out=console", phone);
  const start = await elementCenter(game, "BtnStart");
  const canvas = await game.page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert(canvas[0] === 844 * 3 && canvas[1] === 390 * 3,
    "the canvas does not have the phone's own pixels: " + canvas);
  await game.page.waitForTimeout(1000);
  await game.page.screenshot({ path: path.join(shots, "home-phone-844x390.png") });
  // A phone's browser holds the sound until the first gesture (this one may not: it is held
  // here as a phone holds it).
  await game.page.evaluate(() => Module.SDL2.audioContext.suspend());

  await tap(game, start);
  const gas = await elementCenter(game, "BtnGas");
  const brake = await elementCenter(game, "BtnBrake");
  assert(await game.page.evaluate(() => document.fullscreenElement !== null),
    "the first tap did not take the page fullscreen");
  assert(await audioState(game) === "running", "the sound did not start on the first touch");

  // Both pedals held at once: the gas stays held while a second finger comes and goes.
  const gasFinger = { ...gas, id: 1 }, brakeFinger = { ...brake, id: 2 };
  await fingerDown(game, gasFinger);
  await game.page.waitForTimeout(500);
  await fingerDown(game, brakeFinger);
  await game.page.waitForTimeout(400);
  await fingerUp(game, brakeFinger);
  await game.page.waitForTimeout(driveMs);
  await game.page.screenshot({ path: path.join(shots, "race-phone-844x390.png") });
  await fingerUp(game, gasFinger);
  assertDroveAndCollected(await raceEnd(game));
});

await check("a desktop: START by mouse, the gas key held drives and collects coins", async () => {
  const game = await openGame(browser, "state-out=console", desktop);
  const start = await elementCenter(game, "BtnStart");
  await game.page.waitForTimeout(1000);
  await game.page.screenshot({ path: path.join(shots, "home-desktop-1280x720.png") });
  await game.page.evaluate(() => Module.SDL2.audioContext.suspend());
  await game.page.mouse.click(start.x, start.y);
  await elementCenter(game, "BtnGas");
  assert(await audioState(game) === "running", "the sound did not start on the first click");
  await game.page.keyboard.down("ArrowRight");
  await game.page.waitForTimeout(driveMs);
  await game.page.screenshot({ path: path.join(shots, "race-desktop-1280x720.png") });
  await game.page.keyboard.up("ArrowRight");
  assertDroveAndCollected(await raceEnd(game));
});

await check("the tab hidden pauses the race and quiets it", async () => {
  const game = await openGame(browser, "state-out=console", desktop);
  const start = await elementCenter(game, "BtnStart");
  await game.page.mouse.click(start.x, start.y);
  await elementCenter(game, "BtnGas");
  await game.page.waitForTimeout(500);
  const setHidden = (hidden) => game.page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  await game.page.waitForTimeout(300);
  assert(await audioState(game) === "suspended", "the sound plays on in a hidden tab");
  await setHidden(false);
  await game.page.waitForTimeout(500);
  const state = await raceEnd(game);
  assert(state.stack.includes("Paused"), "the race did not pause: " + JSON.stringify(state.stack));
  assert(game.lines.some((l) => l.includes("Race: paused, the window went to the background")),
    "no pause line:\n" + game.lines.join("\n"));
});

await check("a phone held upright is asked to turn, in the player's language, and plays once turned", async () => {
  const game = await openGame(browser, "", { ...phone, viewport: { width: 390, height: 844 } });
  await elementCenter(game, "BtnStart");
  const hint = () => game.page.evaluate(() => {
    const turn = document.getElementById("turn");
    return { shown: !turn.hidden && getComputedStyle(turn).display !== "none",
      text: document.getElementById("turn-text").textContent };
  });
  const upright = await hint();
  assert(upright.shown && upright.text === "Turn your phone sideways to play",
    "no hint upright: " + JSON.stringify(upright));
  await game.page.screenshot({ path: path.join(shots, "turn-hint-390x844.png") });
  await game.page.setViewportSize({ width: 844, height: 390 });
  await game.page.waitForTimeout(300);
  assert(!(await hint()).shown, "the hint stays once the phone is turned");
  await game.context.close();
});

await check("a browser gamepad in the standard layout drives with its right trigger", async () => {
  // A pad the page believes plugged in, in the shape of the browser's Gamepad objects.
  const plugIn = () => {
    const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
    const pad = { id: "Test Pad (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard",
      axes: [0, 0, 0, 0], buttons, timestamp: 0 };
    navigator.getGamepads = () => [pad, null, null, null];
    window.hdTestPad = pad;
  };
  const game = await openGame(browser, "state-out=console", desktop, plugIn);
  const start = await elementCenter(game, "BtnStart");
  await game.page.evaluate(() => {
    const connected = new Event("gamepadconnected");
    connected.gamepad = window.hdTestPad;
    window.dispatchEvent(connected);
  });
  await game.page.mouse.click(start.x, start.y);
  await elementCenter(game, "BtnGas");
  await game.page.evaluate(() => {
    Object.assign(window.hdTestPad.buttons[7], { pressed: true, touched: true, value: 1 });
  });
  await game.page.waitForTimeout(driveMs);
  assertDroveAndCollected(await raceEnd(game));
});

await browser.close();
finish();
