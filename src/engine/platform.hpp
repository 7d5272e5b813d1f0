#pragma once
// The seam between the engine and everything outside it. The engine calls only
// these interfaces; src/platform implements them for SDL and for headless runs.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qv {

struct RectI {
    int x = 0, y = 0, w = 0, h = 0;
};

// One textured quad: a source rectangle of the sprite atlas drawn into a
// destination in view pixels. Negative scale flips; the angle turns the quad
// (degrees, counter-clockwise, as the game measures) about the pivot, given in
// destination pixels from its top-left corner.
struct Blit {
    RectI src;
    double dst_x = 0, dst_y = 0, dst_w = 0, dst_h = 0;
    double angle = 0;
    double pivot_x = 0, pivot_y = 0;
    bool flip_x = false, flip_y = false;
    std::uint32_t colour = 0xFFFFFF;  // multiplied into the picture, 0xBBGGRR as the game writes colours
    double alpha = 1.0;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void begin_frame() = 0;
    virtual void blit(const Blit& b) = 0;
    virtual void end_frame() = 0;
};

class Audio {
public:
    virtual ~Audio() = default;
    virtual void play(const std::string& sound, bool loop) = 0;
    virtual void stop(const std::string& sound) = 0;
    virtual bool is_playing(const std::string& sound) = 0;
};

enum class Orientation { portrait, landscape, upside_down };

struct PointerTap {
    double x = 0, y = 0;  // view pixels
};

// What the player did since the last frame, as the engine sees it.
struct InputFrame {
    std::vector<int> pressed;   // key codes that went down this frame
    std::vector<int> released;  // key codes that went up this frame
    std::vector<int> held;      // key codes down at the end of the input poll
    std::vector<PointerTap> taps;
    double tilt = 0;  // sideways tilt, about -1..1
    Orientation orientation = Orientation::portrait;
    bool quit = false;  // the window was closed
};

class Input {
public:
    virtual ~Input() = default;
    // Fills what happened before frame `frame` runs.
    virtual void poll(long frame, InputFrame& out) = 0;
};

// An INI-style key-value file, opened by name: read with defaults, write, close.
// Closing commits what was written.
class Storage {
public:
    virtual ~Storage() = default;
    virtual void open(const std::string& file) = 0;
    virtual double read_real(const std::string& section, const std::string& key, double fallback) = 0;
    virtual std::string read_string(const std::string& section, const std::string& key,
                                    const std::string& fallback) = 0;
    virtual void write_real(const std::string& section, const std::string& key, double value) = 0;
    // Returns false when the text cannot be stored safely (it would break the file's lines).
    virtual bool write_string(const std::string& section, const std::string& key, const std::string& value) = 0;
    virtual void close() = 0;
};

// One call the game made to the outside world in a frame, kept for the trace.
struct PlatformEvent {
    std::string kind;
    std::vector<std::pair<std::string, std::string>> args;
};

class EventLog {
public:
    void add(PlatformEvent e) { events_.push_back(std::move(e)); }
    const std::vector<PlatformEvent>& events() const { return events_; }
    void clear() { events_.clear(); }

private:
    std::vector<PlatformEvent> events_;
};

}  // namespace qv
