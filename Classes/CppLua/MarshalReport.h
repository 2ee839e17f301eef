// Where the marshalling layer sends its diagnostics: the program's debug-log call, which writes nothing.
#pragma once

#include "ProgramLog.h"

// A failed internal consistency check: the expression, the source file and the line. The caller then takes
// the outcome the check guards (a refused field, a failure result); nothing ends the process.
#define MARSHAL_CHECK_FAILED(expr) WriteDebugLine("%s %s:%d", expr, __FILE__, __LINE__)
