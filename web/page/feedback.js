// What the player hears and feels: a short tone of our own for each sound event of the game,
// and a short vibration for a trade, a hit and jail where the device has it. Both follow the
// sound switch, which is kept as the desktop keeps it ("PlaySound" of "Preferences", 1 or 0).

export const switchKey = "Vantorix/Preferences/PlaySound";
// Tones by the engine's names of its sounds; any other sound has the last tone.
const tones = {
  JailDoor: [[110, 0.25], [82, 0.35]], Dump: [[300, 0.08], [180, 0.12]], CashRegister: [[880, 0.06], [1320, 0.12]],
  Store: [[520, 0.08], [660, 0.1]], Hospital: [[660, 0.12], [880, 0.12], [660, 0.12]],
};
// Vibrations in milliseconds (on, off, on...): short enough never to hide the next tap.
const buzzes = { trade: [15], hit: [40, 40, 60], jail: [120, 80, 200] };

export function createFeedback(store) {
  let audio = null;
  const on = () => store.get(switchKey) !== "0";
  const buzz = (kind) => {
    if (!on() || typeof navigator.vibrate !== "function") return;
    try { navigator.vibrate(buzzes[kind]); } catch { /* no vibration here */ }
  };
  return {
    switchKey,
    on,
    // Turns the switch over; gives whether the browser keeps it.
    toggle: () => store.set(switchKey, on() ? "0" : "1"),
    buzz,
    // A sound of the game by the engine's name of it ("JailDoor").
    sound(name) {
      if (!on()) return;
      if (name === "JailDoor") buzz("jail");
      const notes = tones[name] || [[440, 0.08], [330, 0.1]];
      try {
        audio ||= new AudioContext();
        let t = audio.currentTime;
        for (const [f, len] of notes) {
          const o = audio.createOscillator(), g = audio.createGain();
          o.frequency.value = f;
          g.gain.setValueAtTime(0.15, t);
          g.gain.exponentialRampToValueAtTime(0.001, t + len);
          o.connect(g).connect(audio.destination);
          o.start(t);
          o.stop(t + len);
          t += len;
        }
      } catch { /* no audio: silent */ }
    },
  };
}
