/*
 * Starts the game on the page; exit code 1 reports a failed start.
 */
#include "platform/web/WebShell.h"

int main() { return qm::web::start(qm::createApplication) ? 0 : 1; }
