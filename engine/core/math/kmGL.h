// The legacy global matrix-stack calls, acting on the Director's model-view stack.
#pragma once

#include "math/Mat4.h"

// Copies the top of the model-view stack onto it.
void kmGLPushMatrix();
// Drops the top; the base entry stays.
void kmGLPopMatrix();
// Multiplies the top by a translation.
void kmGLTranslatef(float x, float y, float z);
// Replaces the top (a null matrix is ignored).
void kmGLLoadMatrix(const cocos2d::Mat4* matrix);
