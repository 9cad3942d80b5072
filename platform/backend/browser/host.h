#pragma once
// What the browser backend asks of the page that runs it (web/page.js keeps the other side in
// Module.host). The only code that knows it runs in a browser, besides the page itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/backend/frames/render.h"

namespace pc {

struct HostEvent {
    enum class Kind {
        none = 0,
        key = 1,
        text = 2,
        paste = 3,
        pointer = 4,
        redraw = 5,
        journal = 6,
        // start or stop a recording, named `key` (a file name) when it starts
        record = 7
    };
    Kind kind = Kind::none;
    std::string key, code; // key: the DOM's `key` and `code`; text, paste: the text in `key`
    int modifiers = 0;     // key: dom_modifier bits
    // pointer: where on the canvas (CSS pixels) and the canvas's shown size, DOM buttons
    double xPx = 0, yPx = 0, widthPx = 1, heightPx = 1;
    int buttons = 0;
    bool pressed = false; // pointer: a button went down with this event
    bool released = false;
};

// The next waiting event, or one of kind none.
HostEvent takeHostEvent();
// Whether the next waiting event is a pointer event that releases a button.
bool releaseWaiting();

// RGBA pixels, widthPx x heightPx, on the canvas; only the rows firstRowPx..lastRowPx changed.
void presentOnCanvas(const std::uint32_t* rgba, int widthPx, int heightPx, RowBand rows,
                     RowBand columns);
// The page's own pointer over the canvas, hidden while the PC shows its pointer.
void showPagePointer(bool shown);
// Gives the page the thread until `ms` milliseconds have passed (0: a turn of its event loop).
void yieldToPage(double ms);
// As yieldToPage, but an event the page queues meanwhile ends the wait at once; true when one
// did.
bool yieldToPageOrEvent(double ms);

// Hands the run so far, as a script, to the page, which downloads it.
void offerJournalToPage(const std::string& script);

// Starts the page's audio capture (the page asks the person); samples come at 8000 Hz.
void startPageMicrophone();
// Moves up to `max` captured samples (unsigned 8-bit) into `into`; returns how many.
std::size_t takePageSamples(std::uint8_t* into, std::size_t max);

// Whether the page is still fetching the program directory's file of that DOS name (its last
// component, whatever its case), and the wait, in the page's event loop, until it is there or
// its fetch has failed.
bool pageFileOnItsWay(const std::string& dosName);
void waitForPageFile(const std::string& dosName);

// A recording has started into `path` (the page shows it recording); one has ended, its
// file at `path`, which the page offers as a download and then removes; `failure` says what
// went wrong when it ended early (empty otherwise).
void tellPageRecordingStarted(const std::string& path);
void offerRecordingToPage(const std::string& path, const std::string& failure);

// The program has ended: the page shows so and stores the files once more.
void tellPageProgramEnded();

} // namespace pc
