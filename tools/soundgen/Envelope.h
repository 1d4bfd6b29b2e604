#pragma once
// Attack, decay, sustain, release: the loudness shape of one note.

namespace soundgen {

class Envelope {
 public:
  /// Times in seconds; `sustain` is the held level in [0, 1]. Decay and release fall
  /// exponentially, the way struck and plucked things fade.
  Envelope(double attack, double decay, double sustain, double release);

  /// A percussive shape: instant-ish attack, then a fall to silence over `decay` seconds.
  static Envelope hit(double decay);

  /// The level `t` seconds after the note starts when it is held for `hold` seconds.
  double level(double t, double hold) const;

  /// How long a note held for `hold` seconds sounds, release included.
  double length(double hold) const { return hold + release_; }

  /// The level of a note that is never released: a hit, or a sustained tone cut by its caller.
  double heldLevel(double t) const;
  /// When a hit has fallen silent.
  double hitLength() const { return attack_ + decay_; }

 private:
  double attack_;
  double decay_;
  double sustain_;
  double release_;
};

}  // namespace soundgen
