/*
 * Synthesises a fixed set of sound clips from oscillators, noise and filters and stores each as a
 * 16-bit mono WAV. WriteAll calls MakeAllClips, which runs the Recipes table: each recipe gets a
 * random generator seeded from its name and returns a Buffer into which the instrument functions
 * have mixed their voices. Finish levels that buffer and converts it to integers, and EncodeWav
 * adds the header. Because Finish scales to a set peak, gains inside a clip matter only relative
 * to each other. Voices draw random numbers as they run, so adding or moving a noisy one changes
 * later noise in that clip but no other clip.
 */
#include "tools/soundsynth/SoundSynth.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace soundsynth {

namespace {

constexpr double kRate = kSampleRate;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTau = 2.0 * kPi;
// Tones above half the sample rate would fold back as false lower ones; 0.45 keeps a margin below
// that. Biquad::Set uses the same limit as its highest frequency.
constexpr double kNyquistGuard = 0.45 * kRate;  // partials above this are left out
// Mixed into the seed of each clip, so changing it changes the noise and random timing in all of
// them.
constexpr std::uint64_t kSeed = 0x4d6172726f776279ull;

// --- randomness: splitmix64, seeded per clip by its name ------------------------------

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  // The state only moves on by a constant; the mixing works on a copy, so the output never feeds
  // back into the sequence.
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  // Keeps the top 53 bits, as many as a double holds exactly, so the result can be 0 but never 1.
  double Uniform() { return double(Next() >> 11) * 0x1.0p-53; }  // [0, 1)
  double Range(double a, double b) { return a + (b - a) * Uniform(); }
  double Noise() { return 2.0 * Uniform() - 1.0; }

 private:
  std::uint64_t state_;
};

// An FNV-1a hash of the name. The cast to an unsigned byte makes the result independent of whether
// plain char is signed. Renaming a clip reseeds it, so its random parts change too.
std::uint64_t SeedFor(std::string_view name) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (char c : name) h = (h ^ std::uint8_t(c)) * 0x100000001b3ull;
  return h ^ kSeed;
}

// --- the sample buffer -------------------------------------------------------------------

long At(double seconds) { return long(std::llround(seconds * kRate)); }

// A clip being made. A looping clip wraps: whatever sounds past its end lands at its start,
// so the last sample leads into the first as any other two do.
struct Buffer {
  // The length is rounded to whole samples, which start at zero. A looping buffer needs at least
  // one sample, since Add divides by the size.
  Buffer(double seconds, bool loop) : s(std::size_t(At(seconds))), circular(loop) {}
  long Size() const { return long(s.size()); }
  void Add(long i, double v) {
    if (circular) {
      // The remainder keeps the sign of i, hence the correction after it: in a buffer of 100
      // samples, 105 lands on 5 and -3 on 97.
      i %= Size();
      if (i < 0) i += Size();
      s[std::size_t(i)] += v;
    } else if (i >= 0 && i < Size()) {
      // In a one-shot clip anything outside the buffer is dropped.
      s[std::size_t(i)] += v;
    }
  }
  // Sums may go well beyond 1 while voices pile up; nothing is limited until Finish scales the
  // whole clip.
  std::vector<double> s;
  bool circular;
};

// Adds voice(t) for t from 0 to `length` seconds, starting `start` seconds in. The voice is
// called in order of t, so it may keep state (phases, filters).
template <class F>
void Voice(Buffer& b, double start, double length, F&& voice) {
  const long first = At(start);
  long count = At(length);
  // A one-shot clip stops the voice at its end, and a start past the end gives a count of zero or
  // less, so the voice is never called. A noisy voice cut short also draws fewer random numbers.
  // In a loop the voice runs its full length, even over itself.
  if (!b.circular) count = std::min(count, b.Size() - first);
  for (long n = 0; n < count; ++n) b.Add(first + n, voice(double(n) / kRate));
}

// --- oscillators and filters ---------------------------------------------------------------

double Hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
double Sine(double phase) { return std::sin(kTau * phase); }
// A straight rise over `attack` seconds multiplied by a decay that falls to about 37% every `tau`
// seconds. It is 0 at t = 0, so a voice starts without a click. Both times must be above zero.
double Env(double t, double attack, double tau) { return std::min(1.0, t / attack) * std::exp(-t / tau); }
// Rises and falls once over x in 0..1.
double Swell(double x) { return x <= 0.0 || x >= 1.0 ? 0.0 : std::sin(kPi * x); }

// Adds up the phase sample by sample instead of computing hz x t, so a pitch that changes on the
// way bends smoothly and never makes the wave jump. Each sounding voice needs its own.
struct Osc {
  double phase = 0.0;
  // The phase in [0, 1) of this sample; then one sample on at `hz`.
  double Step(double hz) {
    const double p = phase;
    phase += hz / kRate;
    phase -= std::floor(phase);
    return p;
  }
};

// A correction for the sawtooth's jump, applied within one sample either side of the wrap and zero
// elsewhere. `t` is the phase and `dt` the phase step per sample. It is -1 at t = 0, approaches 1
// just before the wrap, and reaches 0 one step away on both sides.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// A sawtooth without the harsh aliasing of a naive one.
double Saw(Osc& o, double hz) {
  const double t = o.Step(hz);
  // At phase 0 the plain ramp gives -1 and the correction takes away -1, so the sample is 0,
  // halfway down the jump from 1 to -1.
  return 2.0 * t - 1.0 - PolyBlep(t, hz / kRate);
}

enum class Pass { Low, High, Band };

struct Biquad {
  // Passes its input through unchanged until Set is called. Voices that sweep start from this and
  // call Set before their first Run.
  Biquad() = default;
  Biquad(Pass pass, double hz, double q) { Set(pass, hz, q); }
  // New coefficients, same state: a filter may sweep.
  void Set(Pass pass, double hz, double q) {
    // Keeps a swept or shifted frequency away from 0 and from half the sample rate, where the
    // formulas degenerate.
    hz = std::clamp(hz, 20.0, kNyquistGuard);
    // A larger q makes alpha smaller and the resonance narrower; q must not be 0. The coefficients
    // below are all divided by a0 here, so Run needs no division.
    const double w = kTau * hz / kRate, cw = std::cos(w), alpha = std::sin(w) / (2.0 * q), a0 = 1.0 + alpha;
    switch (pass) {
      case Pass::Low:
        b0 = b2 = (1.0 - cw) / 2.0 / a0, b1 = (1.0 - cw) / a0;
        break;
      case Pass::High:
        b0 = b2 = (1.0 + cw) / 2.0 / a0, b1 = -(1.0 + cw) / a0;
        break;
      case Pass::Band:
        // The band form has a gain of 1 at its centre whatever q is, so a narrow band of noise
        // comes out much quieter than the noise that went in.
        b0 = alpha / a0, b1 = 0.0, b2 = -alpha / a0;
        break;
    }
    a1 = -2.0 * cw / a0;
    a2 = (1.0 - alpha) / a0;
  }
  double Run(double x) {
    // z1 must be updated before z2, because it needs the z2 left by the previous sample.
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return y;
  }
  double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0, z1 = 0.0, z2 = 0.0;
};

// A filtered bed for a loop: run over the loop twice and keep the second lap, so the filter
// enters the loop in the state it leaves it.
std::vector<double> FilterLoop(const std::vector<double>& x, Biquad f) {
  // The filter is taken by value, so the caller's copy keeps its state. Without the first lap it
  // would start from silence and the loop would jump at its seam.
  std::vector<double> y(x.size());
  for (int lap = 0; lap < 2; ++lap)
    for (std::size_t i = 0; i < x.size(); ++i) y[i] = f.Run(x[i]);
  return y;
}

// --- instruments -------------------------------------------------------------------------------

// A sine that dies away exponentially, stepped by one complex multiply a sample: far
// cheaper than a sine call, and exact enough over a few seconds in doubles.
struct Partial {
  // The default is silent, as fits the unused slots of Partials.
  Partial() = default;
  // The value read out is `im`, which starts at the full amplitude, so the wave begins at its
  // crest. That is why each instrument here multiplies by a short rise; without it the onset would
  // click.
  Partial(double hz, double amplitude, double tau)
      : re(0.0), im(amplitude), cr(std::cos(kTau * hz / kRate)), ci(std::sin(kTau * hz / kRate)) {
    // Folding the decay into the rotation costs nothing per sample: after tau seconds the factors
    // multiply to 1/e. A tau of 0 means no decay, which Pad uses because it shapes its own ending.
    const double keep = tau > 0.0 ? std::exp(-1.0 / (tau * kRate)) : 1.0;
    cr *= keep;
    ci *= keep;
  }
  // This sample's value, then one sample on.
  double Step() {
    const double v = im;
    // The new real part waits in `r`, since the next line still needs the old one.
    const double r = re * cr - im * ci;
    im = re * ci + im * cr;
    re = r;
    return v;
  }
  double re = 0.0, im = 0.0, cr = 1.0, ci = 0.0;
};

// Partials of one struck or plucked body; those above the guard are left out.
template <std::size_t N>
struct Partials {
  std::array<Partial, N> p{};
  std::size_t count = 0;
  void Add(double hz, double amplitude, double tau) {
    // A partial that is refused takes no slot, and anything beyond N is ignored. High notes
    // therefore become purer instead of gaining false tones.
    if (hz < kNyquistGuard && count < N) p[count++] = Partial(hz, amplitude, tau);
  }
  double Step() {
    double v = 0.0;
    for (std::size_t k = 0; k < count; ++k) v += p[k].Step();
    return v;
  }
};

// A struck bell: inharmonic partials, the higher ones dying sooner.
void Bell(Buffer& b, double start, double hz, double gain, double decay) {
  // Entry k of the three tables describes one partial. The upper ratios are not whole numbers,
  // which is what makes the sound metallic instead of string-like.
  static constexpr std::array<double, 5> kRatio = {1.0, 2.0, 2.76, 4.07, 5.40};
  static constexpr std::array<double, 5> kAmp = {1.0, 0.45, 0.35, 0.18, 0.10};
  static constexpr std::array<double, 5> kDecay = {1.0, 0.7, 0.5, 0.35, 0.25};
  Partials<5> partials;
  for (std::size_t k = 0; k < kRatio.size(); ++k) partials.Add(kRatio[k] * hz, kAmp[k], decay * kDecay[k]);
  // After five decay times the slowest partial is down to e^-5, about 0.7%, so the cut is not
  // heard. A decay of 0.3 therefore sounds for 1.5 s and may wrap in a loop.
  Voice(b, start, decay * 5.0, [=](double t) mutable { return gain * std::min(1.0, t / 0.002) * partials.Step(); });
}

// A plucked string: harmonics that fade, the upper ones faster.
void Pluck(Buffer& b, double start, double hz, double gain, double length, double brightness = 1.0) {
  Partials<8> partials;
  for (int k = 1; k <= 8; ++k) {
    const double n = double(k);
    // Brightness scales the harmonics above the first only. With a length of 1 s the first fades
    // with a time constant of 0.3 s, the second 0.2 s and the eighth about 0.07 s.
    partials.Add(n * hz, std::pow(n, -1.1) * (k == 1 ? 1.0 : brightness), length * 0.3 / (1.0 + 0.5 * (n - 1.0)));
  }
  Voice(b, start, length, [=](double t) mutable {
    // The first harmonic is still at about 3.6% when the length runs out, so the last 20 ms are
    // faded to zero to avoid a click.
    return gain * partials.Step() * std::min(1.0, t / 0.004) * std::min(1.0, (length - t) / 0.02);
  });
}

// A soft flute-like lead with a little vibrato that grows in.
void Flute(Buffer& b, double start, double duration, double hz, double gain) {
  // Added after `duration`, so a note sounds 0.12 s longer than asked and overlaps the next one
  // slightly.
  constexpr double kRelease = 0.12;
  Osc o;
  Voice(b, start, duration + kRelease, [=](double t) mutable {
    const double vibrato = 1.0 + 0.005 * std::sin(kTau * 5.0 * t) * std::min(1.0, t / 0.3);
    const double p = o.Step(hz * vibrato);
    // All three harmonics come from one phase. When it wraps by 1, the doubled and tripled phases
    // drop by whole turns, so they stay continuous and locked through the vibrato.
    const double tone = Sine(p) + 0.22 * Sine(2.0 * p) + 0.07 * Sine(3.0 * p);
    const double hold = t < duration ? 1.0 : std::max(0.0, 1.0 - (t - duration) / kRelease);
    return gain * tone * std::min(1.0, t / 0.04) * hold * (0.8 + 0.2 * std::exp(-t / 0.15));
  });
}

// A warm chord pad: three slightly detuned voices, slow in and out.
void Pad(Buffer& b, double start, double duration, double hz, double gain) {
  constexpr double kAttack = 0.4, kRelease = 0.6;
  Partials<6> partials;
  // The 0.3% detuning makes the voices beat slowly against each other, about 1.3 times a second at
  // 440 Hz. Two partials for each of the three fill the six slots exactly.
  for (double detune : {0.997, 1.0, 1.003}) {
    partials.Add(hz * detune, 1.0 / 3.0, 0.0);
    partials.Add(3.0 * hz * detune, 1.0 / 27.0, 0.0);
  }
  Voice(b, start, duration + kRelease, [=](double t) mutable {
    const double hold = t < duration ? 1.0 : std::max(0.0, 1.0 - (t - duration) / kRelease);
    return gain * partials.Step() * std::min(1.0, t / kAttack) * hold;
  });
}

// The pitch drops from 118 Hz towards 48 Hz within a few hundredths of a second, which gives the
// beat its punch.
void Kick(Buffer& b, double start, double gain) {
  Osc o;
  Voice(b, start, 0.3,
        [=](double t) mutable { return gain * Sine(o.Step(48.0 + 70.0 * std::exp(-t / 0.04))) * Env(t, 0.002, 0.09); });
}

void Shaker(Buffer& b, Rng& rng, double start, double gain) {
  // The voice captures this filter by copy and the generator by reference, as the noisy
  // instruments below generally do: each hit starts with a clean filter, while the random sequence
  // carries on. Copying the generator would repeat the same noise at every hit. Voice runs the
  // lambda before it returns, so the references stay valid.
  Biquad hp(Pass::High, 5000.0, 0.7);
  Voice(b, start, 0.08, [&, hp](double t) mutable { return gain * hp.Run(rng.Noise()) * Env(t, 0.003, 0.018); });
}

// Air moving: noise through a band that sweeps from one pitch to another.
void Whoosh(Buffer& b, Rng& rng, double start, double duration, double fromHz, double toHz, double gain) {
  Biquad bp;
  Voice(b, start, duration, [&, bp](double t) mutable {
    const double x = t / duration;
    // Moves by equal ratios, not equal steps, so the sweep sounds even: from 500 to 3200 Hz the
    // halfway point is about 1265. New coefficients every sample keep the filter's state, so the
    // sweep has no steps. Both frequencies must be above zero.
    bp.Set(Pass::Band, fromHz * std::pow(toHz / fromHz, x), 1.2);
    return gain * 2.5 * bp.Run(rng.Noise()) * std::pow(Swell(x), 1.5);
  });
}

// A dry tick: a grain of noise over a short high ping.
void Click(Buffer& b, Rng& rng, double start, double hz, double gain) {
  // The ping's pitch is fixed, so hz x t serves as its phase and no Osc is needed.
  Voice(b, start, 0.03, [&, hz, gain](double t) {
    return gain * (0.7 * rng.Noise() * std::exp(-t / 0.0008) + Sine(hz * t) * Env(t, 0.0005, 0.004));
  });
}

// Wood struck: a short pitched body and a crack.
void Knock(Buffer& b, Rng& rng, double start, double hz, double gain) {
  Biquad bp(Pass::Band, hz * 1.5, 3.0);
  Osc o;
  Voice(b, start, 0.14, [&, hz, gain, bp, o](double t) mutable {
    // The body starts 30% sharp and settles within a few hundredths of a second, which the ear
    // takes as the blow.
    const double body = Sine(o.Step(hz * (1.0 + 0.3 * std::exp(-t / 0.01)))) * Env(t, 0.001, 0.025);
    return gain * (body + 1.5 * bp.Run(rng.Noise()) * std::exp(-t / 0.008));
  });
}

// Something soft landing: a falling low sine and a muffled burst.
void Thud(Buffer& b, Rng& rng, double start, double fromHz, double toHz, double gain) {
  Osc o;
  Biquad lp(Pass::Low, 700.0, 0.7);
  Voice(b, start, 0.35, [&, fromHz, toHz, gain, o, lp](double t) mutable {
    // The exponential closes the gap between the two pitches: from 130 to 75 Hz it has reached
    // about 95 after 0.05 s.
    const double body = Sine(o.Step(toHz + (fromHz - toHz) * std::exp(-t / 0.05))) * Env(t, 0.002, 0.07);
    return gain * (body + 0.6 * lp.Run(rng.Noise()) * Env(t, 0.001, 0.03));
  });
}

// A coin or small metal piece ringing.
void Coin(Buffer& b, double start, double hz, double gain) {
  static constexpr std::array<double, 4> kRatio = {1.0, 1.56, 2.34, 2.9};
  Partials<4> partials;
  // The partials start equally loud and fade with time constants of 0.12, 0.06, 0.04 and 0.03 s,
  // so the bright edge goes first.
  for (std::size_t k = 0; k < kRatio.size(); ++k) partials.Add(kRatio[k] * hz, 1.0, 0.12 / (1.0 + double(k)));
  Voice(b, start, 0.5, [=](double t) mutable { return gain * std::min(1.0, t / 0.001) * partials.Step(); });
}

// A sheep's "baa": a buzzing voice through the mouth's formants, the mouth opening on the
// "b", with the quaver of a bleat and a pitch that rises, then sags.
void Bleat(Buffer& b, Rng& rng, double pitch, double duration, double quaverHz, double shift) {
  Osc glottis;
  // `shift` scales the resonances apart from the pitch: above 1 it suggests a smaller animal,
  // below 1 a larger one. f1 starts without coefficients because the voice sets them every sample.
  Biquad f1, f2(Pass::Band, 1650.0 * shift, 8.0), f3(Pass::Band, 2700.0 * shift, 10.0);
  Biquad breath(Pass::Band, 2200.0 * shift, 1.5), wobble(Pass::Low, 25.0, 0.7);
  Voice(b, 0.0, duration, [&](double t) {
    const double x = t / duration;
    // Runs from 0 to 1 and drives both the pitch, by 1.5% either way, and the loudness, from 0.55
    // to 1, so the two tremble together.
    const double quaver = 0.5 + 0.5 * std::sin(kTau * quaverHz * t);
    // The half sine lifts the pitch to about 1.09 times its base a fifth of the way in and is back
    // at zero before the middle; the straight fall then leaves 0.88 at the end. Slow filtered
    // noise adds an uneven wander.
    const double f0 = pitch * (1.0 + 0.12 * std::sin(kPi * std::min(1.0, x * 2.2)) - 0.12 * x) *
                      (1.0 + 0.03 * (quaver - 0.5) + 0.2 * wobble.Run(rng.Noise()));
    const double source = Saw(glottis, f0);
    // The lowest resonance slides from 350 to 750 Hz (times shift) in the first 60 ms.
    f1.Set(Pass::Band, (350.0 + 400.0 * std::min(1.0, t / 0.06)) * shift, 5.0);
    const double v = f1.Run(source) + 0.6 * f2.Run(source) + 0.25 * f3.Run(source) + 0.03 * breath.Run(rng.Noise());
    // The last 150 ms fade to zero, so the voice ends by itself when the buffer is exactly as long
    // as the bleat.
    return v * std::min(1.0, t / 0.03) * (0.55 + 0.45 * quaver) * std::min(1.0, (duration - t) / 0.15);
  });
}

// A dog's bark: a rough, falling voice with a hard onset.
void Bark(Buffer& b, Rng& rng, double start, double pitch, double duration, double shift) {
  Osc o;
  Biquad f1(Pass::Band, 550.0 * shift, 3.0), f2(Pass::Band, 1300.0 * shift, 4.0), f3(Pass::Band, 2600.0 * shift, 5.0);
  Biquad growl(Pass::Low, 90.0, 0.7);
  Voice(b, start, duration, [&](double t) {
    const double x = t / duration;
    // Falls from 1.25 to 0.75 of the pitch over the bark, while low-passed noise shakes it to make
    // the voice rough.
    const double f0 = pitch * (1.25 - 0.5 * x) * (1.0 + 0.6 * growl.Run(rng.Noise()));
    const double source = Saw(o, f0) + 0.4 * rng.Noise();
    const double v = f1.Run(source) + 0.7 * f2.Run(source) + 0.3 * f3.Run(source);
    // The decay follows x, not seconds, so barks of different lengths keep the same shape.
    return v * std::min(1.0, t / 0.008) * std::exp(-3.0 * x) * std::min(1.0, (duration - t) / 0.02);
  });
}

// --- tunes ------------------------------------------------------------------------------------

int NoteNumber(std::string_view name) {
  static constexpr std::array<int, 7> kClass = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  // The name must begin with a capital A to G, since the letter indexes the table directly. Sharps
  // are understood, flats are not.
  int note = kClass[std::size_t(name[0] - 'A')];
  std::size_t i = 1;
  if (i < name.size() && name[i] == '#') note += 1, ++i;
  // Octaves start at C, with C4 at 60: A4 is 9 + 12 x 5 = 69 and F#5 is 5 + 1 + 12 x 6 = 78. A
  // name without an octave number makes stoi throw.
  return note + 12 * (std::stoi(std::string(name.substr(i))) + 1);
}

// Times are in seconds from the start of the tune. Melody adds no entry for a rest; it only moves
// the time on.
struct Note {
  int midi;  // 0: a rest
  double start, length;
};

// "D5:2 B4:1 R:1 | …": note and length in units; bars are marked for the reader only.
std::vector<Note> Melody(std::string_view text, double unit) {
  // With a unit of 0.25 s, "D5:2 B4:1" gives D5 at 0 for 0.5 s and B4 at 0.5 for 0.25 s. Bar
  // lengths are not checked, so a wrong count shifts everything after it against the chords.
  std::vector<Note> notes;
  double at = 0.0;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '|' || text[i] == '\n')) ++i;
    if (i >= text.size()) break;
    // At the last token the search finds nothing and returns a huge position, which the minimum
    // turns into the end of the text.
    const std::size_t end = std::min(text.find_first_of(" |\n", i), text.size());
    const std::string_view token = text.substr(i, end - i);
    const std::size_t colon = token.find(':');
    const double length = std::stod(std::string(token.substr(colon + 1))) * unit;
    const std::string_view name = token.substr(0, colon);
    if (name != "R") notes.push_back({NoteNumber(name), at, length});
    at += length;
    i = end;
  }
  return notes;
}

struct Chord {
  int root;  // in the octave from C3
  bool minor;
  // The minor third is 3 semitones and the major 4: G gives 55, 59, 62 and Am gives 57, 60, 64.
  std::array<int, 3> Triad() const { return {root, root + (minor ? 3 : 4), root + 7}; }
};

std::vector<Chord> Chords(std::string_view text) {
  std::vector<Chord> chords;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    if (i >= text.size()) break;
    const std::size_t end = std::min(text.find(' ', i), text.size());
    const std::string_view token = text.substr(i, end - i);
    // Strips a closing "m" and adds the octave, so "Em" is looked up as "E3", note 52.
    const int root = NoteNumber(std::string(token.substr(0, token.size() - (token.back() == 'm' ? 1 : 0))) + "3");
    chords.push_back({root, token.back() == 'm'});
    i = end;
  }
  return chords;
}

// --- music ------------------------------------------------------------------------------------------

// The farm's tune: a light pastoral loop in G, 16 bars at 120 beats a minute (32 s).
Buffer FarmTune() {
  constexpr double kBar = 2.0, kEighth = 0.25;
  const auto chords = Chords("G D Em C G D C D Em C G D C D G G");
  // The chord list sets the clip's length, 16 bars of 2 s. The melody below has to fill the same
  // number of bars, or it would leave a gap or wrap over the opening.
  Buffer b(kBar * double(chords.size()), true);
  // Seeds its own generator from the clip's name; the recipe ignores the one it is given.
  Rng rng(SeedFor("BgMusic"));
  for (std::size_t bar = 0; bar < chords.size(); ++bar) {
    const double at = kBar * double(bar);
    const auto triad = chords[bar].Triad();
    // The bass plays the root an octave down at the start of the bar, and the next line the fifth
    // at its middle.
    Pluck(b, at, Hz(triad[0] - 12), 0.55, 0.95, 0.6);
    Pluck(b, at + 1.0, Hz(triad[2] - 12), 0.45, 0.95, 0.6);
    // These are seconds, which puts the chords on beats two and four. Each string follows the last
    // by 12 ms, like a strum.
    for (double beat : {0.5, 1.5})
      for (std::size_t k = 0; k < triad.size(); ++k)
        Pluck(b, at + beat + 0.012 * double(k), Hz(triad[k]), 0.13, 0.45, 1.4);
    // With its release the pad lasts 2.4 s in a 2 s bar, so neighbouring chords melt into each
    // other, and the last one into the first.
    for (int k : triad) Pad(b, at, kBar - 0.2, Hz(k + 12), 0.025);
    Kick(b, at, 0.35);
    Kick(b, at + 1.0, 0.28);
    // Odd eighths are louder, which puts the accent between the beats.
    for (int e = 0; e < 8; ++e) Shaker(b, rng, at + kEighth * e, e % 2 ? 0.09 : 0.05);
  }
  for (const Note& n :
       Melody("D5:2 B4:1 D5:1 G5:3 D5:1 | F#5:2 E5:1 D5:1 A4:4 | E5:2 G5:2 B4:2 E5:2 | C5:1 D5:1 E5:2 G4:4 |"
              "D5:2 B4:1 D5:1 G5:2 A5:2 | F#5:3 E5:1 D5:4 | E5:2 C5:1 E5:1 G5:2 E5:2 | D5:2 C5:1 B4:1 A4:4 |"
              "B4:2 E5:2 G5:2 F#5:2 | E5:3 D5:1 C5:4 | B4:2 D5:2 G5:3 F#5:1 | E5:2 F#5:2 A5:4 |"
              "G5:2 E5:1 C5:1 E5:2 G5:2 | F#5:2 A5:2 D5:2 F#5:2 | G5:3 D5:1 B4:2 D5:2 | G5:4 R:4",
              kEighth))
    Flute(b, n.start, n.length * 0.92, Hz(n.midi), 0.3);
  return b;
}

// The first session's opening: a music box over a soft pad in C, 8 bars at 96 (20 s).
Buffer MusicBoxTune() {
  constexpr double kBar = 2.5, kEighth = kBar / 8.0;
  const auto chords = Chords("C Am F G C Am F G");
  Buffer b(kBar * double(chords.size()), true);
  for (std::size_t bar = 0; bar < chords.size(); ++bar) {
    const double at = kBar * double(bar);
    const auto triad = chords[bar].Triad();
    Pluck(b, at, Hz(triad[0] - 12), 0.5, 2.4, 0.5);
    Pluck(b, at + kBar / 2.0, Hz(triad[2] - 12), 0.35, 1.2, 0.5);
    for (int k : triad) Pad(b, at, kBar - 0.3, Hz(k), 0.03);
    // Indices into the chord's three notes: up, down and up again, twice per bar.
    static constexpr std::array<int, 8> kArpeggio = {0, 1, 2, 1, 0, 1, 2, 1};
    for (std::size_t e = 0; e < kArpeggio.size(); ++e)
      Bell(b, at + kEighth * double(e), Hz(triad[kArpeggio[e]] + 12), 0.07, 0.3);
  }
  // A bell's decay follows the note's length but stops at 0.7 s: a length of 2 gives 0.625, and
  // one of 4, which is 1.25 s, is cut to 0.7.
  for (const Note& n : Melody("E5:2 G5:2 C6:2 G5:2 | A5:2 E5:2 C5:4 | F5:2 A5:2 C6:2 A5:2 | G5:4 D5:4 |"
                              "E5:2 G5:2 E5:2 C5:2 | C5:2 E5:2 A5:4 | A5:2 G5:2 F5:2 D5:2 | G5:2 B4:2 D5:2 G5:2",
                              kEighth))
    Bell(b, n.start, Hz(n.midi), 0.3, std::min(0.7, n.length));
  return b;
}

// The story's background: a gentle waltz in A minor, 12 bars of three at 90 (24 s).
Buffer StoryTune() {
  // Three beats share a bar of 2 s, and the melody counts in half beats, so each of its bars adds
  // up to 6.
  constexpr double kBar = 2.0, kBeat = kBar / 3.0;
  const auto chords = Chords("Am F C G Am F E E Am Dm E Am");
  Buffer b(kBar * double(chords.size()), true);
  for (std::size_t bar = 0; bar < chords.size(); ++bar) {
    const double at = kBar * double(bar);
    const auto triad = chords[bar].Triad();
    Pluck(b, at, Hz(triad[0] - 12), 0.5, 1.3, 0.5);
    for (double beat : {1.0, 2.0})
      for (std::size_t k = 0; k < triad.size(); ++k)
        Pluck(b, at + kBeat * beat + 0.01 * double(k), Hz(triad[k]), 0.1, 0.6, 1.0);
    for (int k : triad) Pad(b, at, kBar - 0.2, Hz(k + 12), 0.02);
  }
  for (const Note& n : Melody("A4:2 C5:2 E5:2 | F5:3 E5:1 C5:2 | E5:2 G5:2 E5:2 | D5:4 B4:2 |"
                              "C5:2 E5:2 A5:2 | A5:3 G5:1 F5:2 | E5:2 G#5:2 B5:2 | E5:6 |"
                              "A5:2 G5:2 E5:2 | F5:2 D5:2 A4:2 | B4:2 D5:2 G#4:2 | A4:6",
                              kBeat / 2.0)) {
    // The tune is plucked with a faint flute behind it. The shortest notes last a third of a
    // second and would die too soon, so the string rings for at least 1 s.
    Pluck(b, n.start, Hz(n.midi), 0.32, std::max(1.0, n.length + 0.5), 0.8);
    Flute(b, n.start, n.length * 0.9, Hz(n.midi), 0.08);
  }
  return b;
}

// The farm's background: wind that rises and falls, and birds now and then (20 s).
Buffer Ambience() {
  constexpr double kLength = 20.0;
  Buffer b(kLength, true);
  Rng rng(SeedFor("Ambience"));
  // The noise is stored first because FilterLoop must pass over the very same samples twice.
  std::vector<double> noise(b.s.size());
  for (double& v : noise) v = rng.Noise();
  const std::vector<double> wind = FilterLoop(noise, Biquad(Pass::Low, 450.0, 0.6));
  for (std::size_t i = 0; i < wind.size(); ++i) {
    const double t = double(i) / kRate;  // both swells repeat within the loop
    // Two and three whole cycles fit in the 20 s, so the level meets itself at the seam. It varies
    // between 0.2 and 1 before the overall 0.35.
    b.s[i] += 0.35 * wind[i] * (0.6 + 0.25 * std::sin(kTau * t / 10.0) + 0.15 * std::sin(kTau * t * 3.0 / kLength));
  }
  for (int call = 0; call < 12; ++call) {
    // A call may start anywhere; chirps running past the end carry on at the beginning of the
    // loop.
    double at = rng.Range(0.0, kLength);
    const double base = rng.Range(2600.0, 3800.0), gain = rng.Range(0.04, 0.09);
    // The cast cuts towards zero, so this gives 2 to 5 chirps.
    const int syllables = 2 + int(rng.Uniform() * 4.0);
    for (int s = 0; s < syllables; ++s) {
      const double length = rng.Range(0.05, 0.09), from = base * rng.Range(0.85, 1.15), to = base * rng.Range(1.1, 1.4);
      Osc o;
      Voice(b, at, length, [=](double t) mutable {
        const double x = t / length;
        return gain * Sine(o.Step(from + (to - from) * x)) * Swell(x);
      });
      // The next chirp starts after this one and a short random gap, so chirps of one call never
      // overlap.
      at += length + rng.Range(0.03, 0.08);
    }
  }
  return b;
}

// --- loops ----------------------------------------------------------------------------------------------

// The train running: steam chuffs, the rails' double clack and a low rumble (2 s).
Buffer TrainLoop() {
  Buffer b(2.0, true);
  Rng rng(SeedFor("Train"));
  std::vector<double> noise(b.s.size());
  for (double& v : noise) v = rng.Noise();
  const std::vector<double> rumble = FilterLoop(noise, Biquad(Pass::Low, 120.0, 0.7));
  for (std::size_t i = 0; i < rumble.size(); ++i) b.s[i] += 0.8 * rumble[i];
  // Eight chuffs a quarter second apart fill the loop exactly, with every fourth one stronger.
  for (int c = 0; c < 8; ++c) {
    Biquad bp(Pass::Band, 700.0, 0.8);
    const double gain = c % 4 == 0 ? 1.0 : 0.6;
    Voice(b, 0.25 * c, 0.22,
          [&, bp, gain](double t) mutable { return gain * bp.Run(rng.Noise()) * Env(t, 0.01, 0.06); });
  }
  // The two clacks lie 1 s apart in a 2 s loop, so they stay evenly spaced across the seam.
  for (double at : {0.1, 1.1}) {
    Knock(b, rng, at, 1800.0, 0.35);
    Knock(b, rng, at + 0.12, 1700.0, 0.3);
  }
  return b;
}

// The level-up loop: a shimmering arpeggio in sixteenths over a held chord (2 s).
Buffer LevelUpLoop() {
  Buffer b(2.0, true);
  static constexpr std::array<int, 16> kNotes = {72, 76, 79, 84, 88, 84, 79, 76, 74, 77, 81, 86, 89, 86, 81, 77};
  // Sixteen notes of 0.125 s fill the 2 s, and the first of every four is accented.
  for (std::size_t i = 0; i < kNotes.size(); ++i) Bell(b, 0.125 * double(i), Hz(kNotes[i]), i % 4 ? 0.2 : 0.3, 0.3);
  // 1.4 s plus the pad's 0.6 s release ends exactly with the loop.
  for (int k : {60, 64, 67}) Pad(b, 0.0, 1.4, Hz(k), 0.08);
  return b;
}

// Sheep bells: two small bells struck at odd moments as the flock moves (3 s).
Buffer Tinkling(std::string_view name, double lowHz, double highHz) {
  Buffer b(3.0, true);
  // The name decides the rhythm, so the two tinkling clips differ in their strikes as well as in
  // their pitches.
  Rng rng(SeedFor(name));
  for (int strike = 0; strike < 8; ++strike) {
    const double at = rng.Range(0.0, 3.0), hz = rng.Uniform() < 0.5 ? lowHz : highHz;
    const double gain = rng.Range(0.4, 1.0);
    Bell(b, at, hz, gain, rng.Range(0.25, 0.45));
    if (rng.Uniform() < 0.4) Bell(b, at + rng.Range(0.05, 0.1), hz, gain * 0.5, 0.3);  // the clapper bounces
  }
  return b;
}

// --- effects ---------------------------------------------------------------------------------------

Buffer Effect(double seconds) { return Buffer(seconds, false); }

Buffer ButtonNormalClick(Rng& rng) {
  Buffer b = Effect(0.05);
  Click(b, rng, 0.0, 2400.0, 1.0);
  // A lower tone under the click gives it body; like the click, it has a fixed pitch and needs no
  // running phase.
  Voice(b, 0.0, 0.05, [](double t) { return 0.3 * Sine(1200.0 * t) * Env(t, 0.0005, 0.008); });
  return b;
}

Buffer ButtonNegativeClick(Rng& rng) {
  Buffer b = Effect(0.24);
  for (double at : {0.0, 0.1}) {
    Osc o;
    Biquad lp(Pass::Low, 1500.0, 0.7);
    Voice(b, at, 0.12, [&, o, lp](double t) mutable {
      // The tanh flattens the tops of the sine, which turns a soft tone into a buzz. The pitch
      // drops from 240 to 150 Hz.
      const double tone = std::tanh(2.5 * Sine(o.Step(150.0 + 90.0 * std::exp(-t / 0.015))));
      return tone * Env(t, 0.002, 0.03) + 0.5 * lp.Run(rng.Noise()) * std::exp(-t / 0.002);
    });
  }
  return b;
}

Buffer ButtonResearchClick(Rng& rng) {
  Buffer b = Effect(0.16);
  Click(b, rng, 0.0, 2600.0, 0.8);
  Osc o;
  Voice(b, 0.0, 0.16, [=](double t) mutable {
    // Rises one octave, from 1300 to 2600 Hz, in 80 ms and then holds.
    return 0.5 * Sine(o.Step(1300.0 * std::pow(2.0, std::min(1.0, t / 0.08)))) * Env(t, 0.005, 0.05);
  });
  return b;
}

Buffer NotificationSlide(Rng& rng) {
  Buffer b = Effect(0.42);
  Whoosh(b, rng, 0.0, 0.4, 500.0, 3200.0, 1.0);
  // The click falls in the last moments of the whoosh, as if the panel locks into place.
  Click(b, rng, 0.36, 3000.0, 0.25);
  return b;
}

// Draws nothing at random; the parameter is there so that the function fits Recipe::make.
Buffer DeliveryNotification(Rng&) {
  Buffer b = Effect(0.75);
  Bell(b, 0.0, Hz(88), 0.6, 0.35);
  Bell(b, 0.14, Hz(84), 0.6, 0.45);
  return b;
}

Buffer RewardCollection(Rng& rng) {
  Buffer b = Effect(0.9);
  static constexpr std::array<int, 5> kNotes = {84, 88, 91, 96, 100};
  for (std::size_t i = 0; i < kNotes.size(); ++i)
    Bell(b, 0.055 * double(i), Hz(kNotes[i]), 0.5 - 0.03 * double(i), 0.25);
  // The coins start at 0.25 s, just after the last bell at 0.22.
  for (int i = 0; i < 3; ++i) Coin(b, 0.25 + 0.1 * i, rng.Range(3500.0, 4200.0), 0.15);
  return b;
}

Buffer MenuSwoosh(Rng& rng, bool opening) {
  Buffer b = Effect(0.3);
  Whoosh(b, rng, 0.0, 0.22, opening ? 600.0 : 2400.0, opening ? 2400.0 : 600.0, 1.0);
  Osc o;
  // Both sweeps and the closing blip rise when a menu opens and fall when it closes.
  const double from = opening ? 700.0 : 800.0, to = opening ? 1000.0 : 500.0;
  Voice(b, 0.18, 0.1, [=](double t) mutable {
    return 0.35 * Sine(o.Step(from + (to - from) * std::min(1.0, t / 0.04))) * Env(t, 0.002, 0.02);
  });
  return b;
}

Buffer TrainBrake(Rng& rng) {
  Buffer b = Effect(1.5);
  Osc a, c;
  Biquad hiss(Pass::Band, 3300.0, 12.0), air(Pass::High, 3000.0, 0.7), wander(Pass::Low, 6.0, 0.7);
  Voice(b, 0.0, 1.5, [&](double t) {
    // One drift feeds both tones, so the interval between them holds while they waver together.
    const double drift = 1.0 + 0.3 * wander.Run(rng.Noise());  // the squeal wavers
    const double squeal = (Sine(a.Step(2900.0 * drift)) + 0.7 * Sine(c.Step(3650.0 * drift))) *
                          std::min(1.0, t / 0.06) * std::clamp((1.05 - t) / 0.3, 0.0, 1.0) *
                          (0.8 + 0.2 * std::sin(kTau * 17.0 * t));
    // Swell is 0 below 0, so the air stays silent until 0.9 s. The squeal fades from 0.75 to 1.05
    // s, and the two cross over.
    const double pssh = air.Run(rng.Noise()) * Swell((t - 0.9) / 0.6);
    return 0.5 * squeal + 2.0 * hiss.Run(rng.Noise()) * std::min(1.0, t / 0.06) * std::exp(-t / 0.8) + 0.4 * pssh;
  });
  return b;
}

Buffer TrainHorn(Rng&) {
  Buffer b = Effect(1.5);
  std::array<Osc, 4> oscillators{};
  static constexpr std::array<double, 4> kNotes = {61, 65, 68, 73};
  static constexpr std::array<double, 4> kGain = {1.0, 0.9, 0.8, 0.4};
  Biquad lp(Pass::Low, 2200.0, 0.8), formant(Pass::Band, 500.0, 1.5);
  Voice(b, 0.0, 1.5, [&](double t) {
    // The horn starts 3% flat and slides up to pitch as the pressure builds. Alternate voices are
    // detuned by 0.2% either way to keep the chord from sounding static.
    const double scoop = 1.0 - 0.03 * std::exp(-t / 0.05);
    double v = 0.0;
    for (std::size_t k = 0; k < kNotes.size(); ++k)
      v += kGain[k] * Saw(oscillators[k], Hz(kNotes[k]) * scoop * (k % 2 ? 1.002 : 0.998));
    const double shaped = lp.Run(v);
    return (shaped + 0.8 * formant.Run(shaped)) * std::min(1.0, t / 0.06) * std::clamp((1.5 - t) / 0.25, 0.0, 1.0);
  });
  return b;
}

Buffer Sheep(Rng& rng, double pitch, double duration, double quaver, double shift) {
  // The buffer has the bleat's own length, so its built-in fade is also the end of the clip.
  Buffer b = Effect(duration);
  Bleat(b, rng, pitch, duration, quaver, shift);
  return b;
}

Buffer StorkImpact(Rng& rng, bool second) {
  Buffer b = Effect(second ? 0.55 : 0.6);
  Thud(b, rng, 0.0, second ? 95.0 : 110.0, second ? 50.0 : 55.0, 1.0);
  if (second) {
    for (double at : {0.0, 0.08, 0.16}) Whoosh(b, rng, at, 0.07, 1500.0, 3000.0, 0.4);
    // Later knocks get quieter, from 0.5 down to 0.26.
    for (int i = 0; i < 5; ++i) Knock(b, rng, 0.2 + 0.045 * i, 1100.0, 0.5 - 0.06 * i);
  } else {
    Biquad feathers(Pass::Band, 2500.0, 0.7);
    Voice(b, 0.0, 0.4,
          [&, feathers](double t) mutable { return 0.5 * feathers.Run(rng.Noise()) * Env(t, 0.003, 0.09); });
    for (int i = 0; i < 7; ++i) Knock(b, rng, 0.12 + 0.035 * i, 1400.0, 0.55 - 0.05 * i);  // the beak clatters
  }
  return b;
}

Buffer EagleImpact(Rng& rng) {
  Buffer b = Effect(1.0);
  Thud(b, rng, 0.0, 120.0, 60.0, 0.8);
  Osc o;
  Biquad bp(Pass::Band, 2800.0, 2.0);
  Voice(b, 0.08, 0.85, [&, o, bp](double t) mutable {
    const double x = t / 0.85;
    // Falls from 2400 to 1600 Hz with a 28 Hz trill of 3% either way.
    const double f0 = (2400.0 - 800.0 * x) * (1.0 + 0.03 * std::sin(kTau * 28.0 * t));
    const double voice = bp.Run(Saw(o, f0) + 0.15 * rng.Noise());
    return 1.5 * voice * std::min(1.0, t / 0.03) * std::pow(1.0 - x, 1.2);
  });
  return b;
}

Buffer BirdPackageFall(Rng& rng) {
  Buffer b = Effect(1.1);
  Osc o;
  Biquad bp;
  Voice(b, 0.0, 1.1, [&, o, bp](double t) mutable {
    // A whistle falling by equal ratios from 1900 to 500 Hz; the noise band rides at one and a
    // half times its pitch.
    const double x = t / 1.1, hz = 1900.0 * std::pow(500.0 / 1900.0, x);
    bp.Set(Pass::Band, hz * 1.5, 2.0);
    // The smallest of the three fades the sound in over the first 0.1 s and out over the last.
    const double edge = std::min({1.0, t / 0.1, (1.1 - t) / 0.1});
    return edge * (0.6 * Sine(o.Step(hz * (1.0 + 0.01 * std::sin(kTau * 6.0 * t)))) + 0.4 * bp.Run(rng.Noise()));
  });
  return b;
}

Buffer BirdPackageDrop(Rng& rng, bool cash) {
  Buffer b = Effect(0.8);
  Thud(b, rng, 0.0, 85.0, 55.0, 1.0);
  if (cash) {
    for (double at : {0.05, 0.12, 0.2, 0.27}) Coin(b, at, rng.Range(2600.0, 3400.0), 0.35);
  } else {
    // The correction on the last note gives 91, 95, 98, a major chord; even steps of 4 would not.
    for (int i = 0; i < 3; ++i) Bell(b, 0.06 + 0.05 * i, Hz(91 + 4 * i - (i == 2 ? 1 : 0)), 0.3, 0.3);
  }
  return b;
}

Buffer DeliveryPackageDrop(Rng& rng) {
  Buffer b = Effect(0.4);
  Thud(b, rng, 0.0, 130.0, 75.0, 1.0);
  Thud(b, rng, 0.12, 120.0, 80.0, 0.35);  // a small bounce
  return b;
}

Buffer Tree(Rng& rng) {
  Buffer b = Effect(0.9);
  std::array<double, 12> gusts{};
  // The moments are drawn before the voice runs, so they stay fixed while it calls for noise. Each
  // adds a burst that dies within about 0.1 s, and close ones add up.
  for (double& g : gusts) g = rng.Range(0.0, 0.75);
  Biquad hp(Pass::High, 1800.0, 0.7), bp(Pass::Band, 4000.0, 0.5);
  Voice(b, 0.0, 0.9, [&](double t) {
    double flutter = 0.2;
    for (double g : gusts)
      if (t >= g) flutter += std::exp(-(t - g) / 0.03);
    return bp.Run(hp.Run(rng.Noise())) * flutter * Swell(t / 0.9);
  });
  return b;
}

Buffer Boost(Rng& rng) {
  Buffer b = Effect(0.95);
  Osc o;
  Biquad lp;
  Voice(b, 0.0, 0.6, [&, o, lp](double t) mutable {
    // Climbs two octaves, from 220 to 880 Hz. The filter stays at four times the pitch, so the
    // tone keeps its colour on the way up.
    const double hz = 220.0 * std::pow(4.0, t / 0.6);
    lp.Set(Pass::Low, hz * 4.0, 0.9);
    return 0.5 * lp.Run(Saw(o, hz)) * Swell(t / 0.6);
  });
  Whoosh(b, rng, 0.0, 0.6, 400.0, 4000.0, 0.6);
  for (int k : {84, 88, 91}) Bell(b, 0.55, Hz(k), 0.25, 0.3);
  return b;
}

Buffer Build(Rng& rng) {
  Buffer b = Effect(0.8);
  // The exact comparison works because both sides are the same literal; changing one time means
  // changing both.
  for (double at : {0.0, 0.24, 0.48}) Knock(b, rng, at, 420.0, at == 0.24 ? 0.9 : 1.0);
  return b;
}

Buffer Construction(Rng& rng) {
  Buffer b = Effect(1.15);
  Biquad bp(Pass::Band, 1800.0, 2.0);
  Voice(b, 0.0, 0.7, [&, bp](double t) mutable {
    const double stroke = 0.5 + 0.5 * std::sin(kTau * 5.0 * t);  // the saw goes to and fro
    // Squaring the stroke narrows each push and leaves near silence between them. The saw stops at
    // 0.7 s, before the first knock at 0.75.
    return 1.5 * bp.Run(rng.Noise()) * stroke * stroke * std::min(1.0, (0.7 - t) / 0.05);
  });
  Knock(b, rng, 0.75, 400.0, 1.0);
  Knock(b, rng, 0.95, 430.0, 0.9);
  return b;
}

Buffer OneGoldenWoolAdded(Rng&) {
  Buffer b = Effect(0.35);
  Bell(b, 0.0, Hz(96), 1.0, 0.12);
  Bell(b, 0.04, Hz(103), 0.5, 0.1);
  return b;
}

Buffer VehicleUpgrade(Rng&) {
  Buffer b = Effect(1.0);
  Osc o;
  Biquad lp(Pass::Low, 600.0, 0.8);
  Voice(b, 0.0, 0.6, [&, o, lp](double t) mutable {
    // The engine revs from 55 to 145 Hz in half a second, shaking 8 times a second.
    const double hz = (55.0 + 90.0 * std::min(1.0, t / 0.5)) * (1.0 + 0.03 * std::sin(kTau * 8.0 * t));
    return lp.Run(Saw(o, hz)) * std::min(1.0, t / 0.05) * std::min(1.0, (0.6 - t) / 0.1);
  });
  Bell(b, 0.55, Hz(91), 0.5, 0.3);
  return b;
}

Buffer NewspaperOpen(Rng& rng) {
  Buffer b = Effect(0.45);
  Whoosh(b, rng, 0.0, 0.18, 1500.0, 4000.0, 0.7);
  for (int i = 0; i < 25; ++i) {
    Biquad hp(Pass::High, 2000.0, 0.7);
    const double gain = rng.Range(0.2, 0.8);
    // The latest crackle starts just before 0.4 s and lasts 0.01, so all of them fit in the clip.
    Voice(b, rng.Range(0.0, 0.4), 0.01,
          [&, hp, gain](double t) mutable { return gain * hp.Run(rng.Noise()) * std::exp(-t / 0.001); });
  }
  return b;
}

// A short brass fanfare.
void Brass(Buffer& b, double start, double duration, double hz, double gain) {
  Osc o;
  Biquad lp;
  Voice(b, start, duration, [=](double t) mutable {
    // The filter opens quickly to about 3000 Hz and closes again towards 1800: the bright edge at
    // the start of a brass note.
    lp.Set(Pass::Low, 1800.0 + 1800.0 * std::exp(-t / 0.05) * std::min(1.0, t / 0.02), 0.8);
    return gain * lp.Run(Saw(o, hz)) * std::min(1.0, t / 0.02) * std::min(1.0, (duration - t) / 0.1);
  });
}

Buffer LevelUp(Rng&) {
  Buffer b = Effect(1.4);
  Brass(b, 0.0, 0.2, Hz(72), 0.5);
  Brass(b, 0.12, 0.2, Hz(76), 0.5);
  Brass(b, 0.24, 0.2, Hz(79), 0.5);
  // The final chord starts as the run ends and stops at 1.3 s, inside the 1.4 s clip.
  for (int k : {72, 76, 79, 84}) Brass(b, 0.36, 0.94, Hz(k), 0.3);
  Bell(b, 0.36, Hz(96), 0.25, 0.4);
  return b;
}

Buffer NewFarm(Rng&) {
  Buffer b = Effect(1.2);
  Kick(b, 0.0, 0.6);
  for (int i = 0; i < 4; ++i) Pluck(b, 0.06 * i, Hz(60 + std::array<int, 4>{0, 4, 7, 12}[std::size_t(i)]), 0.3, 0.8);
  for (int k : {84, 88, 91}) Bell(b, 0.3, Hz(k), 0.3, 0.45);
  return b;
}

Buffer BuildSilo(Rng& rng) {
  Buffer b = Effect(0.95);
  static constexpr std::array<double, 4> kRatio = {1.0, 2.81, 5.17, 7.3};
  Partials<4> clank;
  // The strike's partials fade with time constants from 0.25 s down to about 0.09 s, over ratios
  // that are not whole numbers.
  for (std::size_t k = 0; k < kRatio.size(); ++k) clank.Add(310.0 * kRatio[k], 1.0, 0.25 / (1.0 + 0.6 * double(k)));
  Voice(b, 0.0, 0.95, [=](double t) mutable { return 0.6 * std::min(1.0, t / 0.001) * clank.Step(); });
  Knock(b, rng, 0.0, 300.0, 0.8);
  Osc o;
  Voice(b, 0.3, 0.6,
        [=](double t) mutable { return 0.3 * Sine(o.Step(400.0 * std::pow(2.0, t / 0.6))) * Swell(t / 0.6); });
  return b;
}

Buffer CollectNRefillSilo(Rng& rng) {
  Buffer b = Effect(0.9);
  for (int i = 0; i < 400; ++i) {
    const double at = 0.8 * std::sqrt(rng.Uniform()) * rng.Uniform() + 0.05;  // thick early, thinning out
    Biquad bp(Pass::Band, rng.Range(2000.0, 3200.0), 1.0);
    const double gain = rng.Range(0.2, 1.0);
    // Each grain lasts only 6 ms; 400 of them overlap into a pour. Their starts lie between 0.05
    // and 0.85 s, so none is cut off.
    Voice(b, at, 0.006, [&, bp, gain](double t) mutable { return gain * bp.Run(rng.Noise()) * std::exp(-t / 0.0006); });
  }
  Biquad lp(Pass::Low, 250.0, 0.7);
  Voice(b, 0.0, 0.9, [&, lp](double t) mutable { return 0.6 * lp.Run(rng.Noise()) * Swell(t / 0.9); });
  return b;
}

Buffer ApprovalStamp(Rng& rng) {
  Buffer b = Effect(0.35);
  Thud(b, rng, 0.0, 95.0, 50.0, 1.0);
  Biquad lp(Pass::Low, 2000.0, 0.7);
  // A burst of noise for the paper; it shares its start with the thud and the click, so the three
  // are heard as one blow.
  Voice(b, 0.0, 0.08, [&, lp](double t) mutable { return 0.8 * lp.Run(rng.Noise()) * std::exp(-t / 0.012); });
  Click(b, rng, 0.0, 1800.0, 0.4);
  return b;
}

Buffer EggHatching(Rng& rng) {
  Buffer b = Effect(0.7);
  int i = 0;
  for (double at : {0.05, 0.2, 0.32, 0.42, 0.55}) {
    // Cracks grow from 0.4 to 1.0. The counter is already raised when it is tested below, so the
    // extra click comes on the fourth and fifth.
    const double gain = 0.4 + 0.15 * i++;
    Biquad hp(Pass::High, 2500.0, 0.7);
    Voice(b, at, 0.04, [&, hp, gain](double t) mutable {
      return gain * (hp.Run(rng.Noise()) * std::exp(-t / 0.003) + 0.5 * Sine(1800.0 * t) * std::exp(-t / 0.006));
    });
    if (i > 3) Click(b, rng, at + 0.025, 2200.0, gain * 0.6);
  }
  return b;
}

Buffer EggToFro(Rng& rng) {
  Buffer b = Effect(0.6);
  Knock(b, rng, 0.0, 700.0, 1.0);
  Knock(b, rng, 0.28, 560.0, 0.9);
  return b;
}

Buffer EggBoing(Rng&) {
  Buffer b = Effect(0.7);
  Osc o;
  Voice(b, 0.0, 0.7, [=](double t) mutable {
    // The pitch swings by up to half either way, 11 times a second, and the swing dies away like a
    // spring coming to rest.
    const double p = o.Step(220.0 * (1.0 + 0.5 * std::exp(-t / 0.12) * std::sin(kTau * 11.0 * t)));
    return (Sine(p) + 0.3 * Sine(3.0 * p)) * Env(t, 0.003, 0.25);
  });
  return b;
}

Buffer LiveEvent(Rng&) {
  Buffer b = Effect(1.2);
  static constexpr std::array<int, 4> kNotes = {79, 84, 88, 91};
  for (std::size_t i = 0; i < kNotes.size(); ++i) Bell(b, 0.1 * double(i), Hz(kNotes[i]), 0.4, 0.5);
  // The last three notes of the run ring again together once it is over.
  for (int k : {84, 88, 91}) Bell(b, 0.45, Hz(k), 0.25, 0.5);
  return b;
}

Buffer PuzzleComplete(Rng&) {
  Buffer b = Effect(1.2);
  static constexpr std::array<int, 4> kNotes = {72, 76, 79, 84};
  for (std::size_t i = 0; i < kNotes.size(); ++i) Pluck(b, 0.08 * double(i), Hz(kNotes[i]), 0.4, 0.6);
  for (int k : {84, 88, 91}) Bell(b, 0.4, Hz(k), 0.3, 0.5);
  return b;
}

Buffer PuzzlePieceRelease(Rng&) {
  Buffer b = Effect(0.12);
  Osc o;
  Voice(b, 0.0, 0.12,
        [=](double t) mutable { return Sine(o.Step(650.0 - 320.0 * std::min(1.0, t / 0.05))) * Env(t, 0.002, 0.02); });
  return b;
}

Buffer PuzzlePiecePlace(Rng& rng) {
  Buffer b = Effect(0.12);
  Click(b, rng, 0.0, 2800.0, 0.7);
  Knock(b, rng, 0.0, 1300.0, 0.8);
  return b;
}

Buffer StorySwipe(Rng& rng) {
  Buffer b = Effect(0.3);
  Whoosh(b, rng, 0.0, 0.28, 900.0, 3500.0, 1.0);
  return b;
}

Buffer SpinWheelTick(Rng& rng) {
  Buffer b = Effect(0.035);
  Click(b, rng, 0.0, 3200.0, 1.0);
  return b;
}

Buffer SpinWheelPrize(Rng& rng) {
  Buffer b = Effect(1.4);
  // A short G chord leads into a long C chord at 0.18 s, which the ear hears as an arrival.
  for (int k : {79, 83, 86}) Bell(b, 0.0, Hz(k), 0.3, 0.2);
  for (int k : {84, 88, 91, 96}) Bell(b, 0.18, Hz(k), 0.3, 0.6);
  for (int k : {72, 76, 79}) Pluck(b, 0.18, Hz(k), 0.25, 1.0);
  for (int i = 0; i < 4; ++i) Coin(b, 0.3 + 0.12 * i, rng.Range(3800.0, 4600.0), 0.12);
  return b;
}

Buffer LevelUpStart(Rng& rng) {
  Buffer b = Effect(1.0);
  static constexpr std::array<int, 8> kScale = {72, 74, 76, 77, 79, 81, 83, 84};
  // Each step of the scale is a little louder, from 0.15 to 0.36.
  for (std::size_t i = 0; i < kScale.size(); ++i)
    Bell(b, 0.06 * double(i), Hz(kScale[i]), 0.15 + 0.03 * double(i), 0.3);
  Whoosh(b, rng, 0.0, 0.6, 400.0, 3000.0, 0.5);
  return b;
}

// --- finishing ----------------------------------------------------------------------------------------

constexpr double kEffectPeakDb = -1.5;
// A peak of about 0.71 of full scale, against 0.84 for effects, so the beds sit below the sounds
// played over them.
constexpr double kMusicPeakDb = -3.0;

// Changes the buffer in place. The offset or the end fade must be dealt with before the peak is
// measured, or the clip would miss its level.
std::vector<std::int16_t> Finish(Buffer& b, double peakDb) {
  if (b.circular) {
    // A loop may carry a little offset from its filtered noise; taking it out keeps it seamless.
    double mean = 0.0;
    for (double v : b.s) mean += v;
    // The minimum of 1 avoids dividing by zero when the buffer is empty.
    mean /= double(std::max<long>(1, b.Size()));
    for (double& v : b.s) v -= mean;
  } else {
    // Effects end on silence; they start on their own attack.
    const long fade = std::min(b.Size(), At(0.01));
    // Counts back from the end: the last sample is multiplied by 0, and those before it by
    // steadily more over 10 ms.
    for (long i = 0; i < fade; ++i) b.s[std::size_t(b.Size() - 1 - i)] *= double(i) / double(fade);
  }
  double peak = 0.0;
  for (double v : b.s) peak = std::max(peak, std::abs(v));
  // The decibels become a factor: -1.5 gives about 0.841, so the loudest sample ends near 27570. A
  // silent clip gets a scale of 0 instead of a division by zero.
  const double scale = peak > 0.0 ? std::pow(10.0, peakDb / 20.0) / peak : 0.0;
  std::vector<std::int16_t> out(b.s.size());
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = std::int16_t(std::lround(std::clamp(b.s[i] * scale, -1.0, 1.0) * 32767.0));
  return out;
}

// The name serves as both the file name and the random seed. Whether the clip loops is not stated
// here: it comes from the Buffer that `make` returns.
struct Recipe {
  const char* name;
  std::function<Buffer(Rng&)> make;
  double peakDb = kEffectPeakDb;
};

// One entry per file. The order has no effect on how a clip sounds, since each starts from its own
// seed. Entries without a peak use the effects' level.
std::vector<Recipe> Recipes() {
  return {
      {"BgMusic", [](Rng&) { return FarmTune(); }, kMusicPeakDb},
      {"BgMusicAfterVideo", [](Rng&) { return MusicBoxTune(); }, kMusicPeakDb},
      {"StoryBG", [](Rng&) { return StoryTune(); }, kMusicPeakDb},
      {"Ambience", [](Rng&) { return Ambience(); }, kMusicPeakDb},
      {"Train", [](Rng&) { return TrainLoop(); }},
      {"LevelUpLoop", [](Rng&) { return LevelUpLoop(); }},
      {"Tinkling1", [](Rng&) { return Tinkling("Tinkling1", 1780.0, 2350.0); }},
      {"Tinkling2", [](Rng&) { return Tinkling("Tinkling2", 1490.0, 1990.0); }},
      {"ButtonNormalClick", ButtonNormalClick},
      {"ButtonNegativeClick", ButtonNegativeClick},
      {"ButtonResearchClick", ButtonResearchClick},
      {"NotificationSlide", NotificationSlide},
      {"DeliveryNotification", DeliveryNotification},
      {"RewardCollection", RewardCollection},
      {"MenuOpen", [](Rng& r) { return MenuSwoosh(r, true); }},
      {"MenuClose", [](Rng& r) { return MenuSwoosh(r, false); }},
      {"TrainBrake", TrainBrake},
      {"TrainHorn", TrainHorn},
      {"Sheep1", [](Rng& r) { return Sheep(r, 310.0, 0.85, 11.0, 1.0); }},
      {"Sheep2", [](Rng& r) { return Sheep(r, 420.0, 0.7, 13.0, 1.12); }},
      {"Sheep3", [](Rng& r) { return Sheep(r, 230.0, 0.95, 9.0, 0.9); }},
      {"Sheep4", [](Rng& r) { return Sheep(r, 360.0, 0.75, 12.0, 1.05); }},
      {"StorkImpact1", [](Rng& r) { return StorkImpact(r, false); }},
      {"StorkImpact2", [](Rng& r) { return StorkImpact(r, true); }},
      {"DogBark1",
       [](Rng& r) {
         Buffer b = Effect(0.35);
         Bark(b, r, 0.0, 520.0, 0.16, 1.0);
         return b;
       }},
      {"DogBark2",
       [](Rng& r) {
         Buffer b = Effect(0.55);
         Bark(b, r, 0.0, 560.0, 0.13, 1.05);
         // The second bark starts at 0.22 s, after the first has ended at 0.13, and is a little
         // lower and longer.
         Bark(b, r, 0.22, 540.0, 0.14, 1.05);
         return b;
       }},
      {"DogBark3",
       [](Rng& r) {
         Buffer b = Effect(0.45);
         // A bigger dog: lower pitch, lower resonances and a longer bark.
         Bark(b, r, 0.0, 330.0, 0.22, 0.85);
         return b;
       }},
      {"EagleImpact", EagleImpact},
      {"BirdPackageFall", BirdPackageFall},
      {"BirdPackageDropGoldenWool", [](Rng& r) { return BirdPackageDrop(r, false); }},
      {"BirdPackageDropCash", [](Rng& r) { return BirdPackageDrop(r, true); }},
      {"DeliveryPackageDrop", DeliveryPackageDrop},
      {"Tree", Tree},
      {"Boost", Boost},
      {"Build", Build},
      {"Construction", Construction},
      {"OneGoldenWoolAdded", OneGoldenWoolAdded},
      {"VehicleUpgrade", VehicleUpgrade},
      {"NewspaperOpen", NewspaperOpen},
      {"LevelUp", LevelUp},
      {"NewFarm", NewFarm},
      {"BuildSilo", BuildSilo},
      {"CollectNRefillSilo", CollectNRefillSilo},
      {"ApprovalStamp", ApprovalStamp},
      {"EggHatching", EggHatching},
      {"EggToFro", EggToFro},
      {"EggBoing", EggBoing},
      {"LiveEvent", LiveEvent},
      {"PuzzleComplete", PuzzleComplete},
      {"PuzzlePieceRelease", PuzzlePieceRelease},
      {"PuzzlePiecePlace", PuzzlePiecePlace},
      {"StorySwipe", StorySwipe},
      {"SpinWheelTick", SpinWheelTick},
      {"SpinWheelPrize", SpinWheelPrize},
      {"LevelUpStart", LevelUpStart},
  };
}

// Writes the lowest byte first, as WAV requires, whatever the byte order of the machine.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
// Takes exactly four characters and no terminator, hence the trailing space in "fmt ".
void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(tag[i]));
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file reads as empty, which never equals a WAV with its 44-byte header, so it gets
  // written.
  if (!in) return {};
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::vector<Clip> MakeAllClips() {
  std::vector<Clip> clips;
  for (const Recipe& recipe : Recipes()) {
    // A new generator for every clip keeps the others unchanged when one recipe draws more or
    // fewer numbers.
    Rng rng(SeedFor(recipe.name));
    Buffer b = recipe.make(rng);
    clips.push_back({recipe.name, b.circular, Finish(b, recipe.peakDb)});
  }
  return clips;
}

std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int sampleRate) {
  const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The size counts everything after these first 8 bytes: 1000 samples make 2000 data bytes, 2036
  // here and a file of 2044.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, std::uint32_t(sampleRate));
  // Bytes per second: one channel of 2 bytes per sample. The next two fields are the bytes per
  // sample and the bits per sample.
  Put32(out, std::uint32_t(sampleRate) * 2);
  Put16(out, 2);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  // The cast keeps the bit pattern, so -1 is stored as FF FF.
  for (std::int16_t s : samples) Put16(out, std::uint16_t(s));
  return out;
}

void WriteAll(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) throw std::runtime_error("cannot create " + folder.string() + ": " + error.message());
  // All clips are made before the first is written. A failure stops the run, leaving the files
  // already written in place.
  for (const Clip& clip : MakeAllClips()) {
    const std::vector<std::uint8_t> bytes = EncodeWav(clip.samples, kSampleRate);
    const std::filesystem::path target = folder / (clip.name + ".wav");
    // An unchanged clip keeps its file and its modification time.
    if (ReadFile(target) == bytes) continue;
    // Lies in the same folder, so the rename only changes a name, and carries the process number
    // so that parallel runs do not share it.
    const std::filesystem::path temporary = folder / (clip.name + ".wav.tmp" + std::to_string(::getpid()));
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
      // The flush shows a failed open or write while the old clip is still in place; the block
      // then closes the stream before the rename.
      if (!out.flush()) throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, target, error);
    if (error) {
      std::filesystem::remove(temporary, error);
      throw std::runtime_error("cannot write " + target.string());
    }
  }
}

}  // namespace soundsynth
