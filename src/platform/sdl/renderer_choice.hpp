#pragma once
// Whether the window draws on the GPU, decided before the window opens, so
// the window is made once and OpenGL is never loaded into the game when it
// will not be used. Without a GPU device (no /dev/dri render node, no NVIDIA
// device) the answer is no at once. With one, a separate probe program opens a
// hidden OpenGL window and reads the driver's name: an OpenGL emulated on the
// processor (Mesa's llvmpipe and the like, as under Xvfb) costs several times
// what SDL's software renderer does for the same frame, so only a real GPU is
// used. The probe runs while the game loads its content, and what it loads
// leaves with it. SDL_RENDER_DRIVER, when set, decides instead ("software"
// for the software renderer, any other driver for the GPU).
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace qv {

// The probe's exit codes.
inline constexpr int probe_real_gpu = 0;
inline constexpr int probe_emulated_gpu = 3;
inline constexpr int probe_no_gpu = 4;

// True for the names of OpenGL drivers that run on the processor.
bool emulated_gl_renderer(std::string_view gl_renderer_name);

// True when `dev` holds a device a GPU driver would draw through.
bool gpu_device_present(const std::filesystem::path& dev);

class GpuProbe {
public:
    // Starts the probe program when a GPU may be there and no driver is forced.
    explicit GpuProbe(const std::filesystem::path& probe_program);
    ~GpuProbe();
    GpuProbe(const GpuProbe&) = delete;
    GpuProbe& operator=(const GpuProbe&) = delete;

    // Waits for the probe (at most a second and a half: a hung driver is no GPU).
    bool real_gpu();

private:
    pid_t child_ = -1;
    bool decided_ = false;
    bool gpu_ = false;
};

}  // namespace qv
