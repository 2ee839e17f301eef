// Everything of the engine stand-in's headless core, for code that wants it all.
#pragma once

#include "base/Ref.h"
#include "base/AutoreleasePool.h"
#include "base/ScriptSupport.h"
#include "math/Vec2.h"
#include "math/Vec3.h"
#include "math/Vec4.h"
#include "math/Quaternion.h"
#include "math/Mat4.h"
#include "math/Geometry.h"
#include "math/AffineTransform.h"
#include "base/Types.h"
