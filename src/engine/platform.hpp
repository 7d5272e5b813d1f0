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

// A rectangle of the screen in view pixels (the 480 x 854 view, whatever the window's size).
struct ScreenRect {
    double x = 0, y = 0, w = 0, h = 0;
    bool contains(double px, double py) const { return px >= x && px < x + w && py >= y && py < y + h; }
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
    int picture = 0;  // 0: the sprite atlas; else a picture added at run time (a downloaded image)
};

// Pixels of a picture made at run time, 0xAABBGGRR in memory order R, G, B, A.
struct PictureData {
    int width = 0, height = 0;
    std::vector<std::uint32_t> rgba;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    virtual void begin_frame() = 0;
    virtual void blit(const Blit& b) = 0;
    virtual void end_frame() = 0;
    // Makes a picture that later blits name by its number (1 and up). The
    // engine gives a canvas every picture again each time it is swapped in
    // (the headless runner swaps for each screenshot): a picture the canvas
    // already holds is kept as it is.
    virtual void add_picture(int /*picture*/, const PictureData& /*pixels*/) {}
    // A room has begun (a restart too): what the last room drew need not be
    // kept for it, and the room's first frame comes next.
    virtual void room_started() {}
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

// The pointer: the mouse's primary button, or the first finger on a touchscreen.
struct PointerState {
    bool held = false;                  // down at the end of the input poll
    bool pressed = false;               // went down since the previous frame
    double window_x = 0, window_y = 0;  // window pixels
    double view_x = 0, view_y = 0;      // view pixels, through the letterbox
};

// What the player did since the last frame, as the engine sees it.
struct InputFrame {
    std::vector<int> pressed;   // key codes that went down this frame
    std::vector<int> released;  // key codes that went up this frame
    std::vector<int> held;      // key codes down at the end of the input poll
    std::vector<PointerTap> taps;
    PointerState pointer;
    double tilt = 0;  // sideways tilt, about -1..1
    Orientation orientation = Orientation::portrait;
    bool quit = false;        // the window was closed
    bool focus_lost = false;  // the window stopped being the one the player uses, since the last frame
};

class Input {
public:
    virtual ~Input() = default;
    // Fills what happened before frame `frame` runs.
    virtual void poll(long frame, InputFrame& out) = 0;
    // Touch regions: while a touch (a held pointer or any finger) lies inside
    // the screen rectangle, the key counts as held. They belong to the
    // platform and outlive rooms; a handle is never reused.
    virtual int add_touch_region(const ScreenRect& /*area*/, int /*key*/) { return -1; }
    virtual void remove_touch_region(int /*handle*/) {}
};

// HTTP, asynchronous: a call starts a request and returns its identifier at
// once; the reply arrives in a later frame through poll.
using RequestId = int;
constexpr RequestId no_request = -1;

struct HttpReply {
    RequestId id = no_request;
    int status = 0;  // the HTTP status; 0 when no reply came (no network, refused, timed out, too large)
    std::string body;
};

struct ImageReply {
    RequestId id = no_request;
    int status = -1;  // 0 or more: the picture loaded; negative: it did not
    PictureData picture;
};

class Http {
public:
    virtual ~Http() = default;
    virtual RequestId get(const std::string& url) = 0;
    virtual RequestId post(const std::string& url, const std::string& body) = 0;
    // Downloads a picture (PNG or JPEG) to become a sprite.
    virtual RequestId load_image(const std::string& url) = 0;
    // Hands over what arrived before frame `frame` runs, in arrival order.
    virtual void poll(long frame, std::vector<HttpReply>& replies, std::vector<ImageReply>& images) = 0;
};

// Opens an address in the system's browser or store app; the game reads no result.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(const std::string& url) = 0;
};

// The advertising service with its named interstitial events.
class Ads {
public:
    virtual ~Ads() = default;
    virtual void preload(const std::string& event) = 0;
    virtual void trigger(const std::string& event) = 0;
    virtual void disable(int slot) = 0;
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
