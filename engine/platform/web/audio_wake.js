// Browsers keep a page's audio suspended until the player touches or types on
// it, and resume it only from inside such a gesture. SDL makes its
// AudioContext when the game opens the audio device (Module.SDL2); its own
// resume listens once for a touchstart, which phones do not count as a
// gesture. So every gesture that counts resumes the context while it is
// suspended, and the listeners go once it runs.
(function () {
  // The threads' workers load this file too; only the page's own thread has a document.
  if (typeof document === 'undefined') return;

  var kGestures = ['pointerup', 'touchend', 'mousedown', 'keydown', 'click'];

  function context() {
    var sdl = Module['SDL2'];
    return sdl && sdl.audioContext;
  }

  function stop() {
    kGestures.forEach(function (name) { document.removeEventListener(name, wake, true); });
  }

  function wake() {
    var audio = context();
    if (!audio) return;
    if (audio.state === 'running') {
      stop();
      return;
    }
    if (audio.state !== 'suspended') return;
    var resumed = audio.resume();
    if (resumed && resumed.then) {
      resumed.then(function () { if (audio.state === 'running') stop(); }, function () {});
    }
  }

  kGestures.forEach(function (name) { document.addEventListener(name, wake, true); });
})();
