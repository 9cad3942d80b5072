#include "shell/startup.h"

#include "platform/base/failure.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/ports.h"
#include "platform/dos/system.h"
#include "platform/files/files.h"
#include "platform/screen/screen.h"
#include "platform/text/output.h"
#include "shell/applets/about_screen.h"
#include "shell/desktop/config.h"
#include "shell/desktop/desktop.h"
#include "shell/desktop/handover.h"
#include "shell/desktop/screen_mode.h"
#include "shell/main_loop.h"
#include "shell/startup_report.h"
#include "toolkit/big_font.h"
#include "toolkit/bitmap_text.h"

namespace shell {

namespace {

// The failure trap for TX30.CFG: armed at start-up, it serves once per program run.
struct StartupState {
    bool trapArmed = false;
    bool trapServed = false;
};
StartupState startupState;

struct MeasuredLengths {
    long sourceBytes = 0;
    long configBytes = 0;
    long programBytes = 0;
};

// A failure that names no object gets the file's name, so the report can say which.
void openMeasuredFile(const char* name, int number)
{
    try {
        pc::openFile(name, pc::FileMode::input, number);
    } catch (pc::Failure& failure) {
        if (failure.detail.empty())
            failure.detail = name;
        throw;
    }
}

void openConfigForMeasuring()
{
    openMeasuredFile(configFileName, 2);
}

// Writes the default file and leaves the way back to the restart point to the caller.
void runRestorePath()
{
    setScreenMode(12);
    toolkit::drawBitmapText(
        1, 10, "El archivo TX30.CFG no se ha encontrado por lo cual sera restituido.", 15);
    toolkit::drawBitmapText(1, 20, "Para continuar presione cualquier tecla...", 15);
    pc::waitForKey();
    pc::closeFile(1);
    pc::closeFile(2);
    shellConfig.titleBarColour = 1;
    shellConfig.buttonArtColour = 0;
    shellConfig.schemeName = "default";
    shellConfig.clockColour = 0;
    shellConfig.titleTextColour = 15;
    shareColoursWithToolkit();
    writeConfigFile(10);
}

// Runs a step that touches TX30.CFG; false when its failure took the restore path.
bool runTrappedStep(void (*step)())
{
    try {
        step();
        return true;
    } catch (const pc::Failure&) {
        if (!startupState.trapArmed || startupState.trapServed)
            throw;
        startupState.trapServed = true;
    }
    runRestorePath();
    return false;
}

// False when the configuration could not be opened and the restore path was taken.
bool measureShellFiles(MeasuredLengths& lengths)
{
    pc::print("Abriendo codigo fuente y archivo configuracion...");
    for (int number = 1; number <= 3; ++number)
        pc::closeFile(number);
    openMeasuredFile("TX30.BAS", 1);
    if (!runTrappedStep(openConfigForMeasuring))
        return false;
    openMeasuredFile("TX30.EXE", 3);
    pc::print("Calculando longitud de archivos...");
    lengths.sourceBytes = pc::fileLength(1);
    lengths.configBytes = pc::fileLength(2);
    lengths.programBytes = pc::fileLength(3);
    pc::print("Cerrando archivos");
    for (int number = 1; number <= 3; ++number)
        pc::closeFile(number);
    return true;
}

void prepareSoundCard()
{
    pc::print("Prepara placa de sonido y microfono...");
    using namespace pc::ports;
    pc::outPort(mixerIndex, pc::sound::mixerMicLevel);
    pc::outPort(mixerData, 0x07);  // at its maximum
    pc::outPort(soundReset, 0x01); // reset the sound processor...
    pc::outPort(soundReset, 0x00); // ...and end the reset at once
    pc::outPort(mixerIndex, pc::sound::mixerMasterVolume);
    pc::outPort(mixerData, 0xDB); // left 13, right 11
}

void printSizeReport(const MeasuredLengths& lengths)
{
    pc::setTextColour(7);
    for (const std::string& line :
         sizeReportLines(lengths.sourceBytes, lengths.configBytes, lengths.programBytes))
        pc::print(line);
}

// From the restart point to the desktop; false when the restore path asks to start again.
bool runStartup()
{
    setScreenMode(0);
    pc::print("Buscando datos de fuentes (BASEFONT.DAT)...");
    toolkit::loadBigFont();
    pc::print("Cargando archivos .TPF");
    pc::print("Presentation?...");
    applets::showAboutScreen(1);
    pc::print("Manipuladr de errores...");
    startupState.trapArmed = true;
    pc::print("Deshaciendo paleta...");
    MeasuredLengths lengths;
    if (!measureShellFiles(lengths))
        return false;
    pc::print("Carga valores desde el archivo de configuracion...");
    if (!runTrappedStep(loadConfig))
        return false;
    printSizeReport(lengths);
    prepareSoundCard();
    pc::setTextColour(26);
    pc::print("Presione una tecla para comenzar");
    pc::waitForKey();
    setScreenMode(12);
    drawDesktop();
    return true;
}

// Any failure the trap does not take: say what failed and end, writing nothing.
[[noreturn]] void endWithFailure(const pc::Failure& failure)
{
    if (pc::screen().mode != 0)
        setScreenMode(0);
    pc::setTextColour(15);
    std::string words = std::string("Error: ") + failure.what();
    if (!failure.detail.empty())
        words += " (" + failure.detail + ")";
    pc::print(words);
    pc::print("TX30 no puede continuar. Presione una tecla para terminar");
    pc::waitForKey();
    pc::endProgramAfterFailure(1, failure);
}

} // namespace

void tx30Main()
{
    try {
        pc::print("Declarando variables globales y arrays...");
        for (;;) {
            if (runStartup())
                runMainLoop();
        }
    } catch (const pc::Failure& failure) {
        endWithFailure(failure);
    }
}

void resetShellState()
{
    startupState = {};
    shellConfig = {};
    forgetConfigOnDisk();
    shareColoursWithToolkit();
    handOver = {};
}

} // namespace shell
