#pragma once

// The program entry of the app: the shared application with a new AppDelegate as its delegate,
// launched, then the main loop until it is stopped. Answers the process's exit status.
int ApplicationMain(int argc, char** argv);
