// The legacy global matrix-stack calls.
#include "math/kmGL.h"

#include "base/Director.h"

using cocos2d::Director;
using cocos2d::MATRIX_STACK_TYPE;

void kmGLPushMatrix() {
    // Each call here goes through Director::getInstance() and acts only on the model-view stack.
    Director::getInstance()->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

void kmGLPopMatrix() {
    Director::getInstance()->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

void kmGLTranslatef(float x, float y, float z) {
    cocos2d::Mat4 translation;
    // The translation is built as a full matrix, and multiplyMatrix decides which side it goes on.
    cocos2d::Mat4::createTranslation(x, y, z, &translation);
    Director::getInstance()->multiplyMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, translation);
}

void kmGLLoadMatrix(const cocos2d::Mat4* matrix) {
    // A null matrix returns early and leaves the stack untouched.
    if (!matrix) return;
    Director::getInstance()->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, *matrix);
}
