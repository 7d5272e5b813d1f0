#pragma once
// A canvas that keeps the blits of the last frame instead of drawing them:
// headless runs, tests and benchmarks draw to it.
#include <vector>

#include "engine/platform.hpp"

namespace qv {

class RecordingCanvas : public Canvas {
public:
    void begin_frame() override { blits_.clear(); }
    void blit(const Blit& b) override { blits_.push_back(b); }
    void end_frame() override {}
    const std::vector<Blit>& blits() const { return blits_; }

private:
    std::vector<Blit> blits_;
};

}  // namespace qv
