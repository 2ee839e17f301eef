// Everything of the engine stand-in's headless core, for code that wants it all.
#pragma once

#include "base/Ref.h"
#include "base/AutoreleasePool.h"
#include "base/ScriptSupport.h"
