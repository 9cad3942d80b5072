// The floor: the least a program can cost that shows a clock in an SDL window. It redraws the
// time once a second with SDL's software renderer and sleeps in the event wait in between.
// The idle benchmark runs it beside the shell, under the same display, and reports both.
#include <SDL.h>

#include <ctime>

namespace {

// Seven segments per digit, as bits a-g of a pocket calculator's display.
constexpr unsigned char digitSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                             0x6D, 0x7D, 0x07, 0x7F, 0x6F};

void drawDigit(SDL_Renderer* renderer, int x, int y, int digit)
{
    const SDL_Rect segments[7] = {
        {x + 4, y, 16, 4},  {x + 20, y + 4, 4, 16}, {x + 20, y + 24, 4, 16}, {x + 4, y + 40, 16, 4},
        {x, y + 24, 4, 16}, {x, y + 4, 4, 16},      {x + 4, y + 20, 16, 4},
    };
    for (int segment = 0; segment < 7; ++segment) {
        if (digitSegments[digit] & (1 << segment))
            SDL_RenderFillRect(renderer, &segments[segment]);
    }
}

void drawClock(SDL_Renderer* renderer)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const int digits[6] = {local.tm_hour / 10, local.tm_hour % 10, local.tm_min / 10,
                           local.tm_min % 10,  local.tm_sec / 10,  local.tm_sec % 10};
    SDL_SetRenderDrawColor(renderer, 0, 0, 170, 255);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
    for (int i = 0; i < 6; ++i)
        drawDigit(renderer, 200 + i * 36 + (i / 2) * 12, 218, digits[i]);
    SDL_RenderPresent(renderer);
}

} // namespace

int main(int, char**)
{
    // The window's own surface, not one more texture of an OpenGL stack behind it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_Window* window = SDL_CreateWindow("Floor clock", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, 640, 480, 0);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (renderer == nullptr)
        return 1;
    for (;;) {
        drawClock(renderer);
        const Uint32 untilNextSecondMs = 1000 - SDL_GetTicks() % 1000;
        const Uint32 wakeMs = SDL_GetTicks() + untilNextSecondMs;
        SDL_Event event;
        while (!SDL_TICKS_PASSED(SDL_GetTicks(), wakeMs)) {
            if (SDL_WaitEventTimeout(&event, static_cast<int>(wakeMs - SDL_GetTicks())) &&
                event.type == SDL_QUIT) {
                SDL_Quit();
                return 0;
            }
        }
    }
}
