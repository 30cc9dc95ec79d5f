// The floor every window figure is measured against: an SDL2 window with an OpenGL ES 3.0 context that
// clears and swaps, nothing else. Same flags and CSV as the game's --frames and --stats.
#include <GLES3/gl3.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Each frame is timed at two points: start to render covers draining the event queue, render to
// end covers clear and swap. Bad arguments, or a display, window or context that fails, return 2
// before any frame runs.
int main(int argc, char** argv) {
    long frames = 1;
    std::string stats;
    int width = 1280, height = 720;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // A flag given last, with no value after it, fails the i + 1 test and ends in the usage
        // branch.
        if (a == "--frames" && i + 1 < argc) frames = std::atol(argv[++i]);
        else if (a == "--stats" && i + 1 < argc) stats = argv[++i];
        else if (a == "--size" && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &width, &height);
        else {
            std::fprintf(stderr, "usage: bench_bare_window [--frames N] [--stats FILE] [--size WxH]\n");
            return 2;
        }
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "display: %s\n", SDL_GetError());
        return 2;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI);
    // A null window skips context creation, so the one test below catches both failures.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_GL_MakeCurrent(window, context);
    // With an interval of 0 the swap does not wait for the display's refresh, which would
    // otherwise set the frame time.
    SDL_GL_SetSwapInterval(0);
    // bench/compare refuses a run on SDL's offscreen fallback, whose frames cost nothing.
    std::printf("display: SDL video driver (%s)\n", SDL_GetCurrentVideoDriver());
    std::fflush(stdout);
    std::FILE* out = stats.empty() ? nullptr : std::fopen(stats.c_str(), "w");
    if (out) std::fputs("frame,update_us,render_us,frame_us,draw_calls,triangles\n", out);
    using Clock = std::chrono::steady_clock;
    int w = 0, h = 0;
    // With ALLOW_HIGHDPI the drawable can have more pixels than the window's nominal size, and
    // glViewport counts pixels.
    SDL_GL_GetDrawableSize(window, &w, &h);
    for (long f = 1; f <= frames; ++f) {
        auto start = Clock::now();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        auto render = Clock::now();
        glViewport(0, 0, w, h);
        glClearColor(0.2f, 0.3f, 0.4f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        auto end = Clock::now();
        auto us = [](Clock::duration d) {
            return (long long)std::chrono::duration_cast<std::chrono::microseconds>(d).count();
        };
        if (out) {
            // update_us is a constant 0, and polling shows up only in frame_us. The row is written
            // after end is read, so file output stays out of this frame's figures.
            std::fprintf(out, "%ld,0,%lld,%lld,1,0\n", f, us(end - render), us(end - start));
            std::fflush(out);
        }
    }
    if (out) std::fclose(out);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
