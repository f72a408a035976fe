// The program's start and end, in the order of its start-up: the stored
// designs and pictures made known, the automatic-creation list, the class
// library and the modules' initialisations with their registrations, the
// application object, the main window.
#pragma once

// Steps up to the main window's creation; Application and Form1 exist after it.
void StartTolvane(int& argc, char** argv);
// The whole program: start, message loop, end; the process's exit code.
int RunTolvane(int& argc, char** argv);
