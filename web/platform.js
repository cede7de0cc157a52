// The browser as the game's platform, beside page.js: the sound started on the first touch,
// click or key (browsers start it suspended), fullscreen from the first tap on a phone, the
// "turn your phone" hint while a phone is held upright (its text comes from the game, in the
// player's language), and where an element of the game sits, for the page's tests. Touch,
// mouse, keyboard, gamepads, the pixel ratio and the hidden tab reach the game through SDL.
"use strict";

// SDL's audio hands its context here. Browsers let it start only inside a player's gesture,
// and touchstart is not one of them: every kind of gesture tries until the sound runs.
const hdAudioGestures = ["pointerdown", "pointerup", "touchend", "mousedown", "keydown"];
function autoResumeAudioContext(context) {
  const resume = () => {
    if (context.state === "running") {
      for (const kind of hdAudioGestures) document.removeEventListener(kind, resume, true);
      return;
    }
    context.resume().then(resume, () => {});
  };
  for (const kind of hdAudioGestures) document.addEventListener(kind, resume, true);
}

// A hidden tab draws no frames, so the game cannot quiet itself: the page holds the sound
// until the tab is seen again.
document.addEventListener("visibilitychange", () => {
  const context = Module.SDL2 && Module.SDL2.audioContext;
  if (!context) return;
  if (document.hidden) context.suspend();
  else context.resume().catch(() => {});
});

(() => {
  // A phone: a finger is the pointer. The hint and the fullscreen tap are for phones only; a
  // desktop browser's narrow window plays as it is.
  const phone = window.matchMedia("(pointer: coarse)");
  const upright = window.matchMedia("(orientation: portrait)");

  function showsTurnHint() {
    return phone.matches && upright.matches;
  }

  function showTurnHint() {
    document.getElementById("turn").hidden = !showsTurnHint();
  }

  for (const query of [phone, upright]) query.addEventListener("change", showTurnHint);

  Module.showsTurnHint = showsTurnHint;
  Module.setTurnHint = (text) => {
    document.getElementById("turn-text").textContent = text;
    showTurnHint();
  };

  // The first tap of a phone takes the whole screen, held sideways where the browser lets it.
  let wentFullscreen = false;
  document.addEventListener("pointerup", (event) => {
    if (wentFullscreen || event.pointerType !== "touch" || document.fullscreenElement) return;
    const root = document.documentElement;
    if (!root.requestFullscreen) return;
    wentFullscreen = true;
    root.requestFullscreen({ navigationUI: "hide" }).then(() => {
      if (screen.orientation && screen.orientation.lock)
        return screen.orientation.lock("landscape").catch(() => {});
    }).catch(() => { wentFullscreen = false; });
  }, true);

  // The run ends as Quit ends it, leaving its state and replay behind (for the tests).
  Module.endRun = () => Module._hd_end_run();

  // The centre of the game's element called name, in page pixels, or null (for the tests).
  // The game's own exports are called directly: ccall takes the frame loop's wait between
  // animation frames for a call of its own that went asynchronous.
  Module.elementCenter = (name) => {
    const stack = Module.stackSave();
    const bytes = name.length * 4 + 1;
    const text = Module.stackAlloc(bytes);
    Module.stringToUTF8(name, text, bytes);
    const at = Module.UTF8ToString(Module._hd_element_center(text));
    Module.stackRestore(stack);
    if (!at) return null;
    const [x, y] = at.split(" ").map(Number);
    const box = Module.canvas.getBoundingClientRect();
    return { x: box.left + x, y: box.top + y };
  };
})();
