// The page around the game: loading status, full screen and landscape on the first tap, sound
// unlocked by that tap, the back gesture as the game's Back key, sound paused while the page is
// hidden, and the service worker that keeps the game for offline starts.
'use strict';

(function () {
  const status = document.getElementById('status');
  const closed = document.getElementById('closed');

  // Every sound context the game makes, so the first touch can unlock them and a hidden page
  // can pause them (browsers start them suspended until a gesture).
  const audioContexts = [];
  let soundUnlocked = false;
  for (const name of ['AudioContext', 'webkitAudioContext']) {
    const Original = window[name];
    if (!Original) continue;
    window[name] = class extends Original {
      constructor(...args) {
        super(...args);
        audioContexts.push(this);
        if (soundUnlocked && !document.hidden) this.resume();
      }
    };
  }
  const setSound = (on) => {
    for (const c of audioContexts) {
      if (on && c.state !== 'running') c.resume().catch(() => {});
      if (!on && c.state === 'running') c.suspend().catch(() => {});
    }
  };

  // The back gesture steps back in the page's history: one extra entry, put back after each
  // step, turns every step into a press of the game's Back key. Browsers honour an entry made
  // after a gesture, so it is made on the first one.
  let backArmed = false;
  const armBack = () => {
    if (backArmed) return;
    backArmed = true;
    history.pushState({ patrolcity: true }, '');
  };
  window.addEventListener('popstate', () => {
    if (!backArmed) return;
    Module.pcBackPresses = (Module.pcBackPresses | 0) + 1;
    history.pushState({ patrolcity: true }, '');
  });

  // The first touch (or click or key): full screen, landscape where the browser allows it, sound.
  const firstGesture = () => {
    soundUnlocked = true;
    setSound(true);
    armBack();
    const root = document.documentElement;
    if (!document.fullscreenElement && root.requestFullscreen) {
      root.requestFullscreen({ navigationUI: 'hide' })
        .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
        .catch(() => {});
    }
  };
  // A touch screen goes back to full screen with each touch after the player left it; a
  // mouse or keyboard only asks once.
  window.addEventListener('touchend', firstGesture, { capture: true });
  for (const type of ['pointerup', 'keydown']) {
    window.addEventListener(type, firstGesture, { capture: true, once: true });
  }

  document.addEventListener('visibilitychange', () => {
    setSound(!document.hidden && soundUnlocked);
  });

  window.Module = {
    canvas: document.getElementById('canvas'),
    pcBackPresses: 0,
    // What the sound contexts are doing ('running', 'suspended'): for the page's tests.
    pcSoundStates: () => audioContexts.map((c) => c.state),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => {
      if (text) status.textContent = text;
    },
    pcStarted: () => {
      status.classList.add('gone');
    },
    pcFailed: (message) => {
      status.classList.remove('gone');
      status.textContent = message;
    },
    pcQuit: () => {
      setSound(false);
      closed.hidden = false;
    },
    onAbort: (what) => {
      status.classList.remove('gone');
      status.textContent = 'The game stopped: ' + what;
    },
  };
  // The right button turns the view: no context menu over the game.
  document.getElementById('canvas').addEventListener('contextmenu', (e) => e.preventDefault());
  document.getElementById('again').addEventListener('click', () => location.reload());

  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((e) => console.warn('No offline copy: ' + e));
    });
  }
})();
