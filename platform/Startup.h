#pragma once

// The platform's start-up: catches the system's requests to end the program, makes the
// application object, titled after the program's file, runs entry as the program's entry point,
// destroys the application object and its forms, and gives entry's result as the exit code.
int StartProgram(int argc, char** argv, int (*entry)());
