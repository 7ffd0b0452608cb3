/*
 * Synthesises crowd and whistle sounds as float samples and composes MIDI tunes as bytes, all from
 * arithmetic and seeded random draws. A sound name picks a recipe that creates its own generator,
 * layers oscillators and filtered noise with Add, and may muffle or loop the mix; the level is set
 * once at the end, and EncodeWav is a separate step for the caller. A tune name picks a Style,
 * which Compose turns into timed events on five tracks that are then sorted and serialised. Each
 * draw advances the generator, so adding, removing or moving one changes what follows it in that
 * sound or tune.
 */
#include "assets/sound.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include "assets/bitmap_io.h"
#include "assets/raster.h"

namespace art {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = kSampleRate;

using Samples = std::vector<float>;

// The length is cut down to whole samples: 0.75 s is 16537.5 and gives 16537.
Samples Silence(double seconds) { return Samples(static_cast<size_t>(seconds * kRate), 0.0f); }

// Two-pole band pass (constant peak gain).
struct BandPass {
  // The last two inputs and outputs are kept between calls, so one instance must serve one signal,
  // fed in order from its start.
  double b0 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  // The bandwidth is about freq / q, and freq must stay below half the sample rate. The
  // coefficient of x1 is zero for this filter, so it has no field.
  BandPass(double freq, double q) {
    double w = 2 * kPi * freq / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
    b0 = alpha / a0, b2 = -alpha / a0, a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
  }
  double operator()(double x) {
    double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
    // The older values must be moved first, or x2 and y2 would receive the new sample instead of
    // the previous one.
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return y;
  }
};

// One-pole smoother: each call moves y towards the input by the fraction a. At 0.6 Hz a is about
// 0.00017, so the output drifts over seconds.
struct LowPass {
  double a, y = 0;
  explicit LowPass(double freq) : a(1 - std::exp(-2 * kPi * freq / kRate)) {}
  double operator()(double x) { return y += a * (x - y); }
};

// Vowel formants (Hz) of a crowd's voice.
struct Vowel {
  double f1, f2, f3;
};
constexpr Vowel kAh{750, 1200, 2600}, kOh{450, 800, 2500}, kOo{320, 800, 2300}, kEh{550, 1800, 2600};

// The three filters run side by side on the same input sample, not one after another, so each
// formant adds its own peak to the spectrum.
void Formant(Samples& s, const Vowel& v) {
  BandPass a(v.f1, 4), b(v.f2, 6), c(v.f3, 8);
  for (float& x : s) x = static_cast<float>(a(x) * 1.0 + b(x) * 0.6 + c(x) * 0.25);
}

// Mixes src into dst from the time at, which must not be negative. dst grows with silence when src
// starts or ends beyond it, and sums are not limited here.
void Add(Samples& dst, const Samples& src, double at, double gain = 1) {
  size_t off = static_cast<size_t>(at * kRate);
  if (dst.size() < off + src.size()) dst.resize(off + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[off + i] += static_cast<float>(src[i] * gain);
}

void Normalise(Samples& s, double peak) {
  float m = 0;
  for (float x : s) m = std::max(m, std::fabs(x));
  // An all-silent buffer stays as it is, which avoids dividing by zero.
  if (m > 0)
    for (float& x : s) x = static_cast<float>(x * peak / m);
}

// Fades the first and last milliseconds so nothing clicks.
void Edges(Samples& s, double attack = 0.01, double release = 0.05) {
  size_t a = static_cast<size_t>(attack * kRate), r = static_cast<size_t>(release * kRate);
  for (size_t i = 0; i < s.size(); ++i) {
    double g = 1;
    if (i < a) g = double(i) / a;
    // Written as a sum because s.size() - r would wrap round for a buffer shorter than the
    // release. Where both fades overlap, the smaller gain wins.
    if (i + r > s.size()) g = std::min(g, double(s.size() - i) / r);
    s[i] = static_cast<float>(s[i] * g);
  }
}

// The tail is blended over the head, so the sound repeats without a seam.
Samples Loop(Samples s, double overlap) {
  size_t n = static_cast<size_t>(overlap * kRate);
  // The blended head and tail must not meet, so a sound of at most two overlaps comes back
  // unchanged.
  if (s.size() <= 2 * n) return s;
  Samples out(s.begin(), s.end() - static_cast<long>(n));
  // At i = 0 the output is purely s[size - n], the sample that follows the last one kept, so the
  // jump back to the start is continuous. The result is one overlap shorter: 6.5 s with 0.5 s
  // gives 6 s.
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / n;
    out[i] = static_cast<float>(out[i] * t + s[s.size() - n + i] * (1 - t));
  }
  return out;
}

// A pea whistle: a bright tone rattled by the pea, with breath noise.
Samples Whistle(double seconds, double pitch, Rng& rng) {
  Samples s = Silence(seconds);
  BandPass breath(pitch, 6);
  double phase = 0, trill = rng.Range(26, 34);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = i / kRate;
    double rattle = 0.55 + 0.45 * std::sin(2 * kPi * trill * t);
    double f = pitch * (1 + 0.015 * std::sin(2 * kPi * trill * t));
    // The phase is summed sample by sample because f wobbles; computing it as f * t would make the
    // phase jump about as f changes. The overtones use multiples of the same phase and stay locked
    // to it.
    phase += 2 * kPi * f / kRate;
    double tone = std::sin(phase) + 0.25 * std::sin(2 * phase) + 0.08 * std::sin(3 * phase);
    double noise = breath(rng.Range(-1, 1)) * 0.8;
    s[i] = static_cast<float>((tone * rattle + noise) * 0.5);
  }
  Edges(s, 0.015, 0.04);
  return s;
}

// Declared ahead because Babble calls it before its definition.
Samples Voices(double seconds, int count, double basePitch, const Vowel& vowel, Rng& rng,
               const std::function<double(double)>& shape);

// Snatches of talk and shouts: short syllables at random pitches and vowels.
Samples Babble(double seconds, double perSecond, Rng& rng) {
  Samples s = Silence(seconds);
  const Vowel vowels[] = {kAh, kOh, kOo, kEh};
  int count = static_cast<int>(seconds * perSecond);
  for (int i = 0; i < count; ++i) {
    // glide bends the pitch by up to a quarter up or down over the syllable.
    double len = rng.Range(0.08, 0.3), pitch = rng.Range(95, 320), glide = rng.Range(-0.25, 0.25);
    Samples syl = Voices(len, 1, pitch, vowels[rng.Below(4)], rng, [glide](double x) { return 1 + glide * x; });
    Add(s, syl, rng.Range(0, std::max(0.0, seconds - len)), rng.Range(0.2, 0.6));
  }
  // A syllable longer than the whole stretch makes Add enlarge the buffer; this restores the
  // requested length.
  s.resize(static_cast<size_t>(seconds * kRate));
  return s;
}

// Many people: noise shaped like voices with a slowly moving loudness.
Samples Murmur(double seconds, double liveliness, Rng& rng) {
  Samples s = Silence(seconds);
  BandPass low(400, 0.7), mid(1100, 0.9), high(2600, 1.5);
  // These smooth random numbers rather than sound: one gives a slow swell, the other a quicker
  // one.
  LowPass swellA(0.6), swellB(2.5);
  for (size_t i = 0; i < s.size(); ++i) {
    double n = rng.Range(-1, 1);
    double v = low(n) * 1.0 + mid(n) * 0.7 + high(n) * 0.25 * liveliness;
    // The absolute values keep the loudness factor at 0.6 or above, so the crowd never drops out
    // or flips sign.
    double env = 0.6 + 0.8 * std::fabs(swellA(rng.Range(-6, 6))) + 0.4 * liveliness * std::fabs(swellB(rng.Range(-4, 4)));
    s[i] = static_cast<float>(v * env);
  }
  // Liveliness also sets how dense the talk is: 1.0 gives 50 syllables a second, 0.4 gives 35.
  Samples talk = Babble(seconds, 25 + 25 * liveliness, rng);
  Add(s, talk, 0, 0.25);
  return s;
}

// A group of voices singing or shouting one vowel, each with its own pitch and
// wobble; pitch follows shape(t) from 0 to 1 over the duration.
Samples Voices(double seconds, int count, double basePitch, const Vowel& vowel, Rng& rng,
               const std::function<double(double)>& shape) {
  Samples s = Silence(seconds);
  for (int v = 0; v < count; ++v) {
    // About one voice in three sings an octave higher, and each is off pitch by up to 6 percent,
    // so the group doesn't merge into one tone.
    double detune = rng.Range(0.94, 1.06) * (rng.Below(3) == 0 ? 2 : 1);
    double start = rng.Range(0, 0.08), vib = rng.Range(4, 7), ph = 0;
    double gain = rng.Range(0.5, 1);
    // Late starts of up to 80 ms keep the voices from attacking together. The level grows with
    // count, as the sum isn't divided by it.
    for (size_t i = static_cast<size_t>(start * kRate); i < s.size(); ++i) {
      double t = i / kRate;
      double f = basePitch * detune * shape(t / seconds) * (1 + 0.02 * std::sin(2 * kPi * vib * t));
      ph += f / kRate;
      // Keeping ph between 0 and 1 makes 2 * ph - 1 a sawtooth, whose many overtones give Formant
      // something to shape.
      ph -= std::floor(ph);
      s[i] += static_cast<float>((2 * ph - 1) * gain);
    }
  }
  Formant(s, vowel);
  // Short syllables never reach full gain: at 0.08 s the two fades cross after about 23 ms, at a
  // gain near 0.38.
  Edges(s, 0.06, 0.15);
  return s;
}

// A noise burst with a 12 ms decay. After 60 ms it is down to e^-5, under 1 percent, so it needs
// no fade at the end.
Samples Clap(Rng& rng) {
  Samples s = Silence(0.06);
  BandPass bp(1500, 1.2);
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<float>(bp(rng.Range(-1, 1)) * std::exp(-double(i) / (0.012 * kRate)));
  return s;
}

Samples FingerWhistle(double seconds, double from, double to) {
  Samples s = Silence(seconds);
  double ph = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / s.size();
    // The pitch follows a quarter sine, quick at first and levelling off: from 2000 to 3000 Hz it
    // is already at about 2707 halfway.
    double f = from + (to - from) * std::sin(t * kPi / 2);
    ph += 2 * kPi * f / kRate;
    s[i] = static_cast<float>(std::sin(ph) * 0.4);
  }
  Edges(s, 0.03, 0.06);
  return s;
}

// A chant: syllables of (semitone above base, beats), sung by many voices over
// a murmuring crowd, with claps on the beats.
Samples Chant(const std::vector<std::pair<int, double>>& tune, double beat, double base, Rng& rng,
              bool claps) {
  double total = 0;
  for (auto& n : tune) total += n.second * beat;
  // The murmur runs 0.4 s past the last beat. A looped chant can use that surplus as its overlap.
  Samples s = Murmur(total + 0.4, 0.8, rng);
  for (float& x : s) x *= 0.35f;
  double t = 0;
  const Vowel vowels[] = {kOh, kEh, kAh, kOo};
  int k = 0;
  for (auto& [semi, beats] : tune) {
    // A semitone of -100 or less is a rest: nothing is sung, but claps and time go on.
    if (semi > -100) {
      // Equal temperament: 7 semitones over 200 Hz gives about 299.7 Hz.
      double f = base * std::pow(2.0, semi / 12.0);
      // Singing 92 percent of the note leaves a small gap before the next one. k counts sung notes
      // only, so a rest doesn't use up a vowel.
      Samples syl = Voices(beats * beat * 0.92, 14, f, vowels[k++ % 4], rng, [](double) { return 1.0; });
      Add(s, syl, t, 0.9);
    }
    if (claps)
      for (double b = 0; b < beats; b += 1) Add(s, Clap(rng), t + b * beat, 2.5);
    t += beats * beat;
  }
  return s;
}

Samples Roar(double seconds, double size, Rng& rng) {
  Samples s = Murmur(seconds, 1.5, rng);
  double peak = 0.35 * seconds;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = i / kRate;
    // Loudness climbs from 0.3 to 1 over the first 35 percent, then sinks to 0.45. For 4 s the top
    // is at 1.4 s.
    double env = t < peak ? 0.3 + 0.7 * t / peak : 1.0 - 0.55 * (t - peak) / (seconds - peak);
    s[i] = static_cast<float>(s[i] * env * 1.6);
  }
  // size acts twice, on the number of voices and on their gain below: 1.4 gives 33 voices, 0.6
  // gives 14.
  Samples shout = Voices(seconds * 0.8, static_cast<int>(24 * size), 240, kAh, rng,
                         [](double x) { return 1 + 0.35 * std::sin(x * kPi * 0.8); });
  Add(s, shout, 0.1, 0.8 * size);
  return s;
}

Samples Boo(double seconds, Rng& rng) {
  Samples s = Murmur(seconds, 0.6, rng);
  for (float& x : s) x *= 0.5f;
  // The pitch sags by 12 percent, from 130 to about 114 Hz.
  Samples boo = Voices(seconds * 0.9, 26, 130, kOo, rng, [](double x) { return 1 - 0.12 * x; });
  Add(s, boo, 0.05, 1.2);
  // The latest start is 0.9 s before the end and the longest whistle 0.8 s, so none outlasts the
  // crowd. This needs seconds to be above 1.1.
  for (int w = 0; w < 5; ++w)
    Add(s, FingerWhistle(rng.Range(0.4, 0.8), rng.Range(1800, 2400), rng.Range(2600, 3200)),
        rng.Range(0.2, seconds - 0.9), 0.25);
  return s;
}

// Building the table renders nothing; a recipe runs when called. With its own seed, a sound
// doesn't depend on which others were made before it.
std::map<std::string, std::function<Samples()>> SoundTable() {
  return {
      {"TRILLER", [] { Rng r(11); return Whistle(0.75, 2950, r); }},
      {"MTRILLER", [] { Rng r(12); return Whistle(0.32, 3100, r); }},
      {"TRILLER3",
       [] {
         Rng r(13);
         Samples s = Whistle(0.35, 2950, r);
         // The blasts share r, so each draws its own trill. Add fills the 0.2 s pauses with
         // silence, and the whole lasts 2.3 s.
         Add(s, Whistle(0.35, 2950, r), 0.55);
         Add(s, Whistle(1.2, 2950, r), 1.1);
         return s;
       }},
      {"MTOOR",
       [] {
         Rng r(14);
         // The groan falls from 1.15 to 0.75 of its base, about 242 to 158 Hz.
         Samples s = Voices(1.8, 28, 210, kOh, r, [](double x) { return 1.15 - 0.4 * x; });
         Add(s, Murmur(1.9, 1.0, r), 0, 0.4);
         return s;
       }},
      {"MGROELCH",
       [] {
         Rng r(15);  // home end: "Here we go"-like rise
         return Chant({{0, 1}, {4, 1}, {7, 2}, {0, 1}, {4, 1}, {7, 2}, {9, 1}, {7, 1}, {4, 2}}, 0.32, 200, r, true);
       }},
      {"GROELCH1",
       [] {
         Rng r(16);  // the visitors' end, further away
         Samples s = Chant({{0, 1}, {0, 1}, {3, 1}, {5, 1}, {3, 2}, {0, 2}}, 0.36, 185, r, true);
         // One filter runs over the finished mix, so voices, murmur and claps are dulled alike.
         LowPass lp(1400);
         for (float& x : s) x = static_cast<float>(lp(x));
         return s;
       }},
      {"GROELTR7", [] { Rng r(17); return Roar(4.0, 1.4, r); }},
      {"GROELTR4",
       [] {
         Rng r(18);
         Samples s = Roar(3.0, 0.6, r);
         LowPass lp(1200);
         for (float& x : s) x = static_cast<float>(lp(x) * 0.7);
         return s;
       }},
      {"GROELTR5",
       [] {
         Rng r(19);
         // The tune has 21 beats of 0.3 s, 6.3 s in all, and Chant adds 0.4 s. The overlap of 0.4
         // s removes just that, so the repeat falls on the beat; change beat counts freely, but
         // keep these two equal.
         return Loop(Chant({{0, 2}, {2, 1}, {4, 1}, {5, 2}, {4, 2}, {2, 1}, {0, 1}, {2, 2}, {-100, 1},
                            {7, 1}, {5, 1}, {4, 1}, {2, 1}, {0, 3}, {-100, 1}},
                           0.3, 210, r, false),
                     0.4);
       }},
      {"BUUHPF2", [] { Rng r(20); return Boo(3.2, r); }},
      {"ZUSCHLA2",
       [] {
         Rng r(21);
         Samples s = Murmur(6.5, 1.3, r);
         // The chant spans 1.5 to 4.3 s, clear of the half seconds at both ends that Loop blends.
         Add(s, Chant({{0, 1}, {0, 1}, {-100, 1}, {0, 1}, {0, 1}, {-100, 1}, {4, 1}, {2, 1}}, 0.3, 220, r, true), 1.5, 0.8);
         return Loop(s, 0.5);
       }},
      {"ZUSCHLA1",
       [] {
         Rng r(22);
         Samples s = Murmur(6.5, 0.9, r);
         for (int i = 0; i < 6; ++i) Add(s, Clap(r), 2 + i * 0.45, 1.2);
         return Loop(s, 0.5);
       }},
      {"LEISELP1",
       [] {
         Rng r(23);
         Samples s = Murmur(5.5, 0.4, r);
         LowPass lp(900);
         for (float& x : s) x = static_cast<float>(lp(x) * 0.5);
         return Loop(s, 0.5);
       }},
  };
}

// ---- MIDI ----

struct MidiEvent {
  // Absolute time from the start of the tune; Chunk turns it into the gaps that the file stores.
  uint32_t tick;
  int order;  // note offs before note ons at the same tick
  std::vector<uint8_t> bytes;
};

class Track {
 public:
  // ch must be 0 to 15, key and vel 0 to 127, as nothing is masked. len must be above zero: with
  // equal ticks the note off would sort before its note on and the note would hang.
  void Note(uint32_t tick, uint32_t len, int ch, int key, int vel) {
    ev_.push_back({tick, 1, {static_cast<uint8_t>(0x90 | ch), static_cast<uint8_t>(key), static_cast<uint8_t>(vel)}});
    ev_.push_back({tick + len, 0, {static_cast<uint8_t>(0x80 | ch), static_cast<uint8_t>(key), 0}});
  }
  void Program(int ch, int program) {
    ev_.push_back({0, -1, {static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(program)}});
  }
  void Control(int ch, int cc, int value) {
    ev_.push_back({0, -1, {static_cast<uint8_t>(0xB0 | ch), static_cast<uint8_t>(cc), static_cast<uint8_t>(value)}});
  }
  void Tempo(int bpm) {
    // Microseconds per quarter note, stored in three bytes, high byte first: 100 bpm gives 600000,
    // or 09 27 C0. bpm must not be zero.
    uint32_t us = 60000000u / static_cast<uint32_t>(bpm);
    ev_.push_back({0, -2, {0xFF, 0x51, 0x03, static_cast<uint8_t>(us >> 16), static_cast<uint8_t>(us >> 8),
                           static_cast<uint8_t>(us)}});
  }
  std::vector<uint8_t> Chunk() {
    // Delta times can't be negative, so events must be in time order. At tick 0 the order values
    // put tempo first, then programs and controls, then notes; the stable sort keeps equal ones as
    // they were added.
    std::stable_sort(ev_.begin(), ev_.end(), [](const MidiEvent& a, const MidiEvent& b) {
      return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<uint8_t> body;
    uint32_t last = 0;
    for (const MidiEvent& e : ev_) {
      uint32_t d = e.tick - last;
      last = e.tick;
      uint8_t buf[5];
      int n = 0;
      // Variable-length number: seven bits a byte, collected lowest first and written in reverse,
      // with the top bit set on all but the last. 480 becomes 83 60, and five bytes hold any
      // 32-bit value.
      buf[n++] = d & 0x7F;
      while (d >>= 7) buf[n++] = static_cast<uint8_t>(0x80 | (d & 0x7F));
      while (n) body.push_back(buf[--n]);
      body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    // The end-of-track event, due at once after the last event; it counts towards the chunk length
    // written below.
    body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
    std::vector<uint8_t> out;
    PutTag(out, "MTrk");
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(body.size() >> s));
    out.insert(out.end(), body.begin(), body.end());
    return out;
  }

 private:
  std::vector<MidiEvent> ev_;
};

// Ticks per quarter note, also written to the file header. Eighths are 240 ticks, so halving it
// must stay exact.
constexpr uint32_t kBeat = 480;

struct Style {
  int bpm;
  int root;                          // MIDI key of the tonic
  // Must not be empty: bars wrap round this list, and the closing bar uses its first chord.
  std::vector<std::vector<int>> chords;  // per bar, semitones over the root
  int lead, pad, bass;               // General MIDI programs (0-based)
  int drumFeel;                      // 0 soft, 1 rock, 2 march
  int bars;
  uint32_t seed;
};

std::vector<uint8_t> Compose(const Style& st) {
  Rng rng(st.seed);
  Track tempo, lead, pad, bass, drums;
  tempo.Tempo(st.bpm);
  lead.Program(0, st.lead);
  pad.Program(1, st.pad);
  bass.Program(2, st.bass);
  // Controller 7 is the channel volume; the pad is kept below the lead.
  pad.Control(1, 7, 70);
  lead.Control(0, 7, 100);
  // A motif of eight steps, varied each time a bar comes round.
  std::vector<int> motif(8);
  std::vector<int> rhythm = {2, 1, 1, 2, 2, 1, 1, 2, 1, 1, 1, 1, 4};
  for (int& m : motif) m = rng.Below(4);
  for (int bar = 0; bar < st.bars; ++bar) {
    const std::vector<int>& ch = st.chords[bar % st.chords.size()];
    uint32_t t0 = static_cast<uint32_t>(bar) * 4 * kBeat;
    // Ending 20 ticks early releases each key before the next bar may strike it again.
    for (int n : ch) pad.Note(t0, 4 * kBeat - 20, 1, st.root + n, 60);
    // bass: root and fifth
    for (int b = 0; b < 4; ++b) {
      int key = st.root - 12 + ch[0] + ((b % 2 && st.drumFeel) ? 7 : 0);
      bass.Note(t0 + b * kBeat, kBeat - 40, 2, key, b == 0 ? 100 : 85);
    }
    // lead: chord tones chosen by the motif, with passing notes
    bool rest = (bar % 8) == 7;
    uint32_t t = 0;
    // The starting point in the rhythm moves every two bars, so the same list gives different
    // bars.
    int step = (bar / 2) % 3;
    for (int i = 0; t < 4 * kBeat && !rest; ++i) {
      // Length in eighths, capped at 2 except for the half notes that end every fourth bar. With
      // step 0 the list gives 2, 1, 1, 2, 2, which fills the bar's eight eighths.
      int len8 = (bar % 4 == 3 && i >= 3) ? 4 : (rhythm[(i + step) % rhythm.size()] <= 2 ? rhythm[(i + step) % rhythm.size()] : 2);
      uint32_t len = static_cast<uint32_t>(len8) * kBeat / 2;
      if (t + len > 4 * kBeat) len = 4 * kBeat - t;
      // The motif holds 0 to 3. In a triad 3 wraps to the root, while a four-note chord reaches
      // its seventh.
      int tone = ch[static_cast<size_t>(motif[(i + bar) % motif.size()]) % ch.size()];
      if (rng.Below(5) == 0) tone += 2;
      int key = st.root + 12 + tone;
      lead.Note(t0 + t, len - 30, 0, key, 90 + rng.Below(20));
      t += len;
    }
    // After each four-bar phrase every motif step moves on by 0 to 2, wrapping within 0 to 3, so
    // the melody drifts instead of being redrawn.
    if (bar % 4 == 3)
      for (int& m : motif) m = (m + rng.Below(3)) % 4;
    // drums on channel 10
    for (int b = 0; b < 8; ++b) {
      uint32_t at = t0 + static_cast<uint32_t>(b) * kBeat / 2;
      if (st.drumFeel == 0) {
        // Channels count from 0 in the message, so 9 is the drum channel; there the key picks the
        // instrument.
        drums.Note(at, 60, 9, 42, b % 2 ? 45 : 60);  // closed hat
        if (b == 0 || b == 5) drums.Note(at, 60, 9, 36, 70);
        if (b == 2 || b == 6) drums.Note(at, 60, 9, 37, 55);  // side stick
      } else if (st.drumFeel == 1) {
        drums.Note(at, 60, 9, 42, 80);
        if (b == 0 || b == 3 || b == 4) drums.Note(at, 60, 9, 36, 110);
        if (b == 2 || b == 6) drums.Note(at, 60, 9, 38, 110);
        // Every eighth bar, where the lead rests, keys 51 and 52 are added on its last two
        // eighths.
        if (bar % 8 == 7 && b >= 6) drums.Note(at, 60, 9, 45 + b, 100);
      } else {
        if (b % 2 == 0) drums.Note(at, 60, 9, 36, b == 0 ? 120 : 90);
        drums.Note(at, 60, 9, 38, b % 2 ? 60 : 95);
        if (b == 0 && bar % 4 == 0) drums.Note(at, 200, 9, 49, 100);  // crash
      }
    }
  }
  // a closing bar on the tonic, so a tune that plays again starts from home
  uint32_t end = static_cast<uint32_t>(st.bars) * 4 * kBeat;
  for (int n : st.chords[0]) pad.Note(end, 4 * kBeat - 20, 1, st.root + n, 70);
  lead.Note(end, 3 * kBeat, 0, st.root + 12 + st.chords[0][0], 100);
  bass.Note(end, 3 * kBeat, 2, st.root - 12 + st.chords[0][0], 100);
  drums.Note(end, 200, 9, 49, 100);
  drums.Note(end, 60, 9, 36, 110);
  std::vector<Track*> tracks = {&tempo, &lead, &pad, &bass, &drums};
  std::vector<uint8_t> out;
  PutTag(out, "MThd");
  // Header of six bytes: format 1, the track count, then ticks per beat with the high byte first,
  // 480 as 01 E0. The tempo track comes first in the list, where format 1 keeps the tempo.
  out.insert(out.end(), {0, 0, 0, 6, 0, 1, 0, static_cast<uint8_t>(tracks.size()),
                         static_cast<uint8_t>(kBeat >> 8), static_cast<uint8_t>(kBeat & 0xFF)});
  for (Track* t : tracks) {
    std::vector<uint8_t> c = t->Chunk();
    out.insert(out.end(), c.begin(), c.end());
  }
  return out;
}

}  // namespace

std::vector<uint8_t> EncodeWav(const std::vector<float>& s) {
  std::vector<uint8_t> v;
  uint32_t data = static_cast<uint32_t>(s.size() * 2);
  PutTag(v, "RIFF");
  // The RIFF size leaves out its own first eight bytes: 36 for the rest of the 44-byte header,
  // plus the samples.
  Put32(v, 36 + data);
  PutTag(v, "WAVE");
  PutTag(v, "fmt ");
  Put32(v, 16);
  // The format fields in fixed order: PCM, one channel, sample rate, bytes per second, bytes per
  // sample frame, bits per sample.
  Put16(v, 1);
  Put16(v, 1);
  Put32(v, kSampleRate);
  Put32(v, kSampleRate * 2);
  Put16(v, 2);
  Put16(v, 16);
  PutTag(v, "data");
  Put32(v, data);
  for (float x : s) {
    // Clamping comes before the narrowing, so an input of 1.2 ends at 32767 instead of wrapping to
    // a negative value.
    auto q = static_cast<int16_t>(std::clamp(std::lround(x * 32767.0), -32767L, 32767L));
    Put16(v, static_cast<uint16_t>(q));
  }
  return v;
}

std::vector<float> SynthesiseSound(const std::string& name) {
  // The table is built at the first call and kept, but the samples are computed anew each time.
  static const auto table = SoundTable();
  auto it = table.find(name);
  if (it == table.end()) throw std::runtime_error("no sound for " + name);
  Samples s = it->second();
  // Names that begin with LEISE get the lower peak. As this rescales the whole sound, gains within
  // a recipe matter only relative to each other.
  Normalise(s, name.rfind("LEISE", 0) == 0 ? 0.35 : 0.85);
  return s;
}

std::vector<uint8_t> ComposeTune(const std::string& name) {
  // Chords as semitones over the root, one bar each.
  const std::vector<int> I = {0, 4, 7}, IV = {5, 9, 12}, V = {7, 11, 14}, vi = {9, 12, 16},
                         ii = {2, 5, 9}, iii = {4, 7, 11}, I7 = {0, 4, 7, 11}, ii7 = {2, 5, 9, 12},
                         V7 = {7, 11, 14, 17}, i = {0, 3, 7}, bVI = {8, 12, 15}, bVII = {10, 14, 17};
  // Filled at the first call. Each bar count is a multiple of its chord count, such as 36 bars
  // over 9 chords, so the progression is complete before the closing bar.
  static const std::map<std::string, Style> styles = {
      // credits and options: a broad anthem, brass over strings
      {"KAVO", {100, 60, {I, V, vi, IV, I, IV, V, V}, 61, 48, 33, 2, 32, 101}},
      // desk: relaxed office piano
      {"KAVOA", {92, 62, {ii7, V7, I7, vi, ii7, V7, I7, I7}, 0, 4, 32, 0, 32, 102}},
      // new game: driving guitars
      {"KAVOB", {132, 64, {i, bVI, bVII, i, i, bVI, bVII, V}, 29, 30, 34, 1, 40, 103}},
      // stadium: organ and marching drums
      {"KAVOC", {120, 65, {I, IV, V, I, vi, ii, V, I, iii}, 16, 19, 33, 2, 36, 104}},
  };
  auto it = styles.find(name);
  if (it == styles.end()) throw std::runtime_error("no tune for " + name);
  return Compose(it->second);
}

}  // namespace art
