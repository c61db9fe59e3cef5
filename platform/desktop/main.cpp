/*
 * Hands the arguments and the application factory to the desktop main.
 */
#include "engine/runtime/Application.h"
#include "platform/desktop/Desktop.h"

int main(int argc, char** argv) { return qm::desktop::main(argc, argv, qm::createApplication); }
