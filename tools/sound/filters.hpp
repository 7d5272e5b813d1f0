#pragma once
// Filters whose cutoff may change every sample: sweeps are what make a
// whoosh, a squelch or a brass swell.
namespace snd {

// A state-variable filter (trapezoidal, so it stays stable however fast the
// cutoff moves). `resonance` 0.5 is gentle; towards 10 it rings.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    Out process(double x, double cutoff_hz, double resonance);

private:
    double ic1_ = 0, ic2_ = 0;
};

// A one-pole smoother for rumble and for taking the edge off a tone.
class OnePole {
public:
    double lowpass(double x, double cutoff_hz);

private:
    double y_ = 0;
};

}  // namespace snd
