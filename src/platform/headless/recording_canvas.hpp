#pragma once
// A canvas that keeps the blits of the last frame instead of drawing them:
// headless runs, tests and benchmarks draw to it.
#include <map>
#include <vector>

#include "engine/platform.hpp"

namespace qv {

class RecordingCanvas : public Canvas {
public:
    void begin_frame() override { blits_.clear(); }
    void blit(const Blit& b) override { blits_.push_back(b); }
    void end_frame() override {}
    void add_picture(int picture, const PictureData& pixels) override {
        pictures_[picture] = {pixels.width, pixels.height};
    }
    void room_started() override { ++rooms_started_; }
    const std::vector<Blit>& blits() const { return blits_; }
    int rooms_started() const { return rooms_started_; }
    struct PictureSize {
        int width = 0, height = 0;
    };
    // The size of every picture added, by its number.
    const std::map<int, PictureSize>& pictures() const { return pictures_; }

private:
    std::vector<Blit> blits_;
    std::map<int, PictureSize> pictures_;
    int rooms_started_ = 0;
};

}  // namespace qv
