#include "platform/program.h"
#include "shell/startup.h"

int main(int argc, char** argv)
{
    return pc::runProgram(argc, argv, {"TX30.EXE", "Tolvex 3.0"}, tx30Main);
}
