// The driverless device: no GL objects, a bounded record of the requests.
#include "renderer/RenderDevice.h"

#include <algorithm>
#include <atomic>

namespace cocos2d {

namespace {
// Drops the oldest entries so that one more push leaves at most max. With max 4 and 6 entries, 3
// are erased, and the push brings the count back to 4.
template <class T>
void keepNewest(std::vector<T>& records, std::size_t max) {
    if (records.size() >= max) records.erase(records.begin(), records.begin() + (records.size() - max + 1));
}
// Ids start at 1, so a GLProgram's default device id of 0 never matches a device. The counter is
// atomic, so devices made on different threads still get different ids.
std::atomic<unsigned long> g_nextDeviceId{1};
}  // namespace

RenderDevice::RenderDevice() : _id(g_nextDeviceId++) {}

bool RenderDevice::trianglesAreValid(std::size_t vertexCount, const unsigned short* indices,
                                     std::size_t indexCount) {
    // Only whole triangles of at least one are accepted. Every index must name an existing vertex:
    // with 4 vertices, {0,1,2,2,3,0} passes and {0,1,4} fails.
    if (!indices || indexCount < 3 || indexCount % 3 != 0 || indexCount > 0x7fffffff) return false;
    for (std::size_t i = 0; i < indexCount; ++i)
        if (indices[i] >= vertexCount) return false;
    return true;
}

GLuint RenderDevice::createTexture(const unsigned char*, int, int, const TexParams&) {
    return 0;
}

void RenderDevice::deleteTexture(GLuint) {}

void RenderDevice::applyTexParameters(GLuint, const TexParams&) {}

// Builds nothing: it returns 0 and, if asked for one, an empty message.
GLuint RenderDevice::buildProgram(const std::string&, const std::string&, std::string* errors) {
    if (errors) errors->clear();
    return 0;
}

void RenderDevice::deleteProgram(GLuint) {}

void RenderDevice::queryActive(GLuint, std::vector<Uniform>* uniforms,
                               std::vector<VertexAttrib>* attributes) {
    if (uniforms) uniforms->clear();
    if (attributes) attributes->clear();
}

void RenderDevice::useProgram(GLuint) {}

namespace {
// One record of a uniform upload, `count` items of `perItem` values each, keeping the newest `max`.
template <class Value>
void recordUniform(std::vector<RenderDevice::UniformRecord>& records, std::size_t max, GLuint program,
                   GLint location, RenderDevice::UniformRecord::Kind kind, int components, int count,
                   const Value* values, int perItem) {
    keepNewest(records, max);
    RenderDevice::UniformRecord r;
    r.program = program;
    r.location = location;
    r.kind = kind;
    r.components = components;
    r.count = count;
    // Copies count × perItem values, so the record does not depend on the caller's buffer. A null
    // array or a count of zero or less leaves the values empty.
    if (values && count > 0) r.values.assign(values, values + static_cast<std::size_t>(count) * perItem);
    records.push_back(std::move(r));
}
}  // namespace

void RenderDevice::setUniformFloats(GLuint program, GLint location, int components, const float* values,
                                    int count) {
    recordUniform(_uniforms, kMaxRecords, program, location, UniformRecord::Kind::FLOAT, components, count,
                  values, components);
}

void RenderDevice::setUniformInts(GLuint program, GLint location, int components, const GLint* values,
                                  int count) {
    recordUniform(_uniforms, kMaxRecords, program, location, UniformRecord::Kind::INT, components, count,
                  values, components);
}

void RenderDevice::setUniformMatrices(GLuint program, GLint location, int side, const float* values,
                                      int count) {
    // Each matrix item takes side × side values; for example, two 3×3 matrices store 18 floats.
    recordUniform(_uniforms, kMaxRecords, program, location, UniformRecord::Kind::MATRIX, side, count, values,
                  side * side);
}

void RenderDevice::setVertexAttribArrays(unsigned int flags) {
    _attribFlags = flags;
}

void RenderDevice::drawVertices(PrimitiveMode mode, const Vec2* vertices, std::size_t count,
                                const Color4F& color, float pointSize, const Mat4& modelViewProjection) {
    keepNewest(_draws, kMaxRecords);
    DrawRecord r;
    r.mode = mode;
    if (vertices && count) r.vertices.assign(vertices, vertices + count);
    r.color = color;
    r.pointSize = pointSize;
    r.modelViewProjection = modelViewProjection;
    _draws.push_back(std::move(r));
}

void RenderDevice::drawTriangles(const V3F_C4B_T2F* vertices, std::size_t vertexCount,
                                 const unsigned short* indices, std::size_t indexCount, GLuint texture,
                                 const BlendFunc& blend, const Mat4& modelViewProjection) {
    // A call with invalid indices or no vertices is dropped without a record.
    if (!trianglesAreValid(vertexCount, indices, indexCount) || !vertices) return;
    keepNewest(_draws, kMaxRecords);
    DrawRecord r;
    r.mode = PrimitiveMode::TRIANGLES;
    r.texture = texture;
    r.blend = blend;
    r.modelViewProjection = modelViewProjection;
    r.vertices.reserve(indexCount);
    r.texCoords.reserve(indexCount);
    r.vertexColors.reserve(indexCount);
    // Expands the indexed mesh into one entry per index, so every three entries form a triangle,
    // in order. The z coordinate is not kept.
    for (std::size_t i = 0; i < indexCount; ++i) {
        const V3F_C4B_T2F& v = vertices[indices[i]];
        r.vertices.emplace_back(v.vertices.x, v.vertices.y);
        r.texCoords.push_back(v.texCoords);
        r.vertexColors.push_back(v.colors);
    }
    // The first vertex's colour, scaled to 0-1, becomes the record's single colour.
    if (!r.vertexColors.empty()) {
        const Color4B& c = r.vertexColors.front();
        r.color = Color4F(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    }
    _draws.push_back(std::move(r));
}

namespace {
// The overlap of two boxes. For example, (0,0,100,100) and (50,80,100,100) give (50,80,50,20).
// Boxes that do not overlap give zero width or height.
PixelRect intersection(const PixelRect& a, const PixelRect& b) {
    // In 64 bits: a box far off screen may reach past the int range at its far edge.
    const long long x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const long long x1 =
        std::min<long long>(static_cast<long long>(a.x) + a.width, static_cast<long long>(b.x) + b.width);
    const long long y1 =
        std::min<long long>(static_cast<long long>(a.y) + a.height, static_cast<long long>(b.y) + b.height);
    PixelRect r;
    r.x = static_cast<int>(x0);
    r.y = static_cast<int>(y0);
    r.width = static_cast<int>(std::max(0LL, x1 - x0));
    r.height = static_cast<int>(std::max(0LL, y1 - y0));
    return r;
}
}  // namespace

// Saves the scissor as it was, so popClip can restore it. A nested clip is cut to the enclosing
// one, so an inner clip never widens the visible area.
void RenderDevice::pushClip(const PixelRect& rect) {
    OpenClip open;
    open.previous = readScissor();
    open.clip = _clips.empty() ? rect : intersection(_clips.back().clip, rect);
    open.clip.width = std::max(0, open.clip.width);
    open.clip.height = std::max(0, open.clip.height);
    _clips.push_back(open);
    ScissorState state;
    state.enabled = true;
    state.box = open.clip;
    applyScissor(state);
}

void RenderDevice::popClip() {
    // A pop without a matching push is ignored. Clips come off in reverse order, and each pop
    // restores the scissor saved when that clip was pushed.
    if (_clips.empty()) return;
    const ScissorState previous = _clips.back().previous;
    _clips.pop_back();
    applyScissor(previous);
}

void RenderDevice::dropClips() {
    // Unwinds every clip, ending with the scissor as it was before the first push.
    while (!_clips.empty())
        popClip();
}

bool RenderDevice::readFrame(int* width, int* height, std::vector<unsigned char>* rgba) {
    // There is no frame to read: each output is zeroed or emptied, and the call reports false.
    if (width) *width = 0;
    if (height) *height = 0;
    if (rgba) rgba->clear();
    return false;
}

}  // namespace cocos2d
