/*
 * Starts the headless runner with the factory that builds the application.
 */
#include "engine/runtime/Application.h"
#include "platform/headless/Runner.h"

int main(int argc, char** argv) { return qm::runner::main(argc, argv, qm::createApplication); }
