// The program entry: everything happens in the application shell.
#include "app/Application.h"

int main() {
    return RunApplication();
}
