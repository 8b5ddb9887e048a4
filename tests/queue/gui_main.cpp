/*
 * Expands one macro in place of a hand-written main function.
 */
#include "app/qt_main.h"

SKEDRA_QT_TEST_MAIN
