// The program entry: everything happens in the application shell.
#include "app/Application.h"

int main(int argc, char** argv) {
    return RunApplication(argc, argv);
}
