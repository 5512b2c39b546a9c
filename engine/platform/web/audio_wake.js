// Browsers keep a page's audio suspended until the player touches or types on
// it, and resume it only from inside such a gesture. SDL makes its
// AudioContext when the game opens the audio device (Module.SDL2); its own
// resume listens once for a touchstart, which phones do not count as a
// gesture. So every gesture that counts resumes the context whenever it is
// not running: before the first touch, and after the browser stopped it
// (iOS interrupts it for a call).
(function () {
  // The threads' workers load this file too; only the page's own thread has a document.
  if (typeof document === 'undefined') return;

  function wake() {
    var sdl = Module['SDL2'];
    var audio = sdl && sdl.audioContext;
    if (!audio || audio.state === 'running' || audio.state === 'closed') return;
    var resumed = audio.resume();
    if (resumed && resumed.catch) resumed.catch(function () {});
  }

  ['pointerup', 'touchend', 'mousedown', 'keydown', 'click'].forEach(function (name) {
    document.addEventListener(name, wake, true);
  });
})();
