/*
 * Turns draw lists into instanced OpenGL draws. Each pass puts pointers to the list's items in its
 * own order and hands them to DrawRuns, which cuts that order into runs of one mesh, shading and
 * texture; DrawBatch then uploads each run to the one shared instance buffer and draws it. The
 * list must stay unchanged during a pass, as the pointers lead into it. BeginView comes first in a
 * view, since it clears the target and the draw count. Each pass sets the depth, culling and blend
 * state it depends on. A current GL context is needed from construction to destruction.
 */
#include "Renderer.h"

#include "GpuMesh.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cstring>

namespace ck::viewer {
namespace {

// Both programs read the same attributes (GpuMesh's locations). The bodies keep to what GLSL 3.30
// core and GLSL ES 3.00 share: `in` / `out`, explicit locations, no built-in matrix stacks.
constexpr const char* kInstanceInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aUvRect;
uniform mat4 uViewProjection;
)";

// Normals go through the inverse transpose of the model matrix, so they stay perpendicular to
// their surface under uneven scale; the fragment stage normalises them again.
constexpr const char* kLitVertex = R"(
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vColor = aColor;
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// The arrays of 4 and the loop bound must match SceneLighting::kMaxLights, which SetLights uses as
// the upload count. A point light fades with the square of what is left of its range: at half the
// range 1 - 0.5 = 0.5 gives 0.25, and from the full range on it gives 0. The 1e-4 floors avoid
// dividing by zero on a light's own position or for a range of 0.
constexpr const char* kLitFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
// Per light: where it is (w 1, a point light) or the direction it travels (w 0), and its colour
// with the range of a point light in alpha.
uniform vec4 uLightPlace[4];
uniform vec4 uLightColor[4];
uniform int uLightCount;
uniform vec3 uAmbient;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 normal = normalize(vNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < 4; ++i) {
        if (i >= uLightCount) {
            break;
        }
        vec3 toLight = -uLightPlace[i].xyz;
        float fade = 1.0;
        if (uLightPlace[i].w > 0.5) {
            vec3 offset = uLightPlace[i].xyz - vWorld;
            float distance = length(offset);
            toLight = offset / max(distance, 1e-4);
            fade = clamp(1.0 - distance / max(uLightColor[i].a, 1e-4), 0.0, 1.0);
            fade *= fade;
        }
        light += uLightColor[i].rgb * (max(dot(normal, toLight), 0.0) * fade);
    }
    fragColor = vec4(vColor.rgb * light, vColor.a);
}
)";

// The rectangle is an offset in xy and a size in zw: (0.5, 0, 0.5, 1) maps u from 0..1 onto
// 0.5..1, the right half of the texture.
constexpr const char* kUnlitVertex = R"(
out vec4 vColor;
out vec2 vUv;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vColor = aColor;
    vUv = aUvRect.xy + aUv * aUvRect.zw;
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

constexpr const char* kUnlitFragment = R"(
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// A vertex stage uses the shared inputs without declaring them, so they have to come before its
// text.
std::string Body(const char* stage) {
    return std::string(kInstanceInputs) + stage;
}

// Compares pointers, not contents: two textures with equal pixels still split a batch.
bool SameBatch(const DrawItem& a, const DrawItem& b) {
    return a.mesh == b.mesh && a.shading == b.shading && a.texture == b.texture;
}

}  // namespace

Renderer::Renderer()
    : m_lit("lit", Body(kLitVertex), kLitFragment), m_unlit("unlit", Body(kUnlitVertex), kUnlitFragment) {
    glGenBuffers(1, &m_instanceBuffer);
    // One opaque white texel multiplies a colour by 1, so an unlit item without a texture keeps
    // its own colour while using the same program.
    m_white = std::make_unique<Texture>(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
}

Renderer::~Renderer() {
    glDeleteBuffers(1, &m_instanceBuffer);
}

void Renderer::BeginView(int x, int y, int width, int height, const Vec4& clearColor) {
    m_drawCalls = 0;
    glViewport(x, y, width, height);
    // glClear ignores the viewport but obeys the scissor box; without it, clearing one view would
    // wipe the rest of the framebuffer.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
    glClearColor(clearColor.x, clearColor.y, clearColor.z, clearColor.w);
    // The depth mask governs glClear too: with writes off, the old depths would survive.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::DrawScene(const DrawList& list, const ViewCamera& camera) {
    std::vector<const DrawItem*> opaque;
    std::vector<std::pair<float, const DrawItem*>> transparent;
    for (const DrawItem& item : list.Items()) {
        if (item.mesh == nullptr) {
            continue;
        }
        // The item's own alpha alone decides; the alpha of its texture is not looked at.
        if (item.color.w < 1.f) {
            // Column 3 of the transform is its translation, the item's origin in the world.
            transparent.emplace_back(camera.Depth(Vec3(item.transform[3])), &item);
        } else {
            opaque.push_back(&item);
        }
    }
    // Opaque items in groups of one mesh, shading and texture: each group is one instanced draw.
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem* a, const DrawItem* b) {
        // Shading comes first so that the program changes as rarely as possible. std::less gives
        // pointers to unrelated objects a proper order, which a plain < does not promise.
        if (a->shading != b->shading) {
            return a->shading < b->shading;
        }
        if (a->mesh != b->mesh) {
            return std::less<>()(a->mesh, b->mesh);
        }
        return std::less<>()(a->texture, b->texture);
    });
    // The view mirrors Z (ViewCamera), so outward faces wind clockwise on the screen.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawRuns(opaque, camera);

    // Transparent items farthest first, by the depth of their origin; equal depths keep list order.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<const DrawItem*> backToFront;
    backToFront.reserve(transparent.size());
    for (const auto& entry : transparent) {
        backToFront.push_back(entry.second);
    }
    // Colour blends by the item's alpha; the target's alpha only grows, so that an opaque frame stays
    // opaque where see-through items lie on it.
    glEnable(GL_BLEND);
    // With alpha 0.35 over a target alpha of 1, the alpha result is 0.35 + 1 × 0.65 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through items are still hidden by opaque ones in front of them, but leave no depth that
    // could cut away another see-through item drawn later.
    glDepthMask(GL_FALSE);
    DrawRuns(backToFront, camera);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    // Counter-clockwise is OpenGL's default, put back for whatever draws next.
    glFrontFace(GL_CCW);
}

// List order is paint order: a later item covers an earlier one, so nothing is sorted, even to
// save draws. Items with textures A, A, B, A, otherwise alike, take three draws.
void Renderer::DrawOverlay(const DrawList& list, const ViewCamera& camera) {
    std::vector<const DrawItem*> order;
    order.reserve(list.Items().size());
    for (const DrawItem& item : list.Items()) {
        if (item.mesh != nullptr) {
            order.push_back(&item);
        }
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawRuns(order, camera);
    glDisable(GL_BLEND);
}

// Uniforms go to the program in use, so `program` must already be bound. Lights past the fourth
// are dropped; unused slots stay zero, and uLightCount stops the shader before it reaches them.
// The w of a place tells the shader which kind of light it has.
void Renderer::SetLights(const ShaderProgram& program) const {
    std::array<Vec4, SceneLighting::kMaxLights> places{};
    std::array<Vec4, SceneLighting::kMaxLights> colors{};
    const int count = static_cast<int>(std::min<std::size_t>(lighting.lights.size(), places.size()));
    for (int i = 0; i < count; ++i) {
        const Light::Info& info = lighting.lights[static_cast<std::size_t>(i)];
        const bool point = info.type == LightType::Point;
        places[static_cast<std::size_t>(i)] =
            point ? Vec4(info.position, 1) : Vec4(glm::normalize(info.direction), 0);
        colors[static_cast<std::size_t>(i)] =
            Vec4(Vec3(info.color) * info.intensity * SceneLighting::kDirectShare, info.range);
    }
    glUniform4fv(program.Uniform("uLightPlace"), SceneLighting::kMaxLights, glm::value_ptr(places[0]));
    glUniform4fv(program.Uniform("uLightColor"), SceneLighting::kMaxLights, glm::value_ptr(colors[0]));
    glUniform1i(program.Uniform("uLightCount"), count);
    glUniform3fv(program.Uniform("uAmbient"), 1, glm::value_ptr(lighting.ambient));
}

// Each run starts at `first` and grows while the next item matches it, so every batch has at least
// one item and an empty order draws nothing.
void Renderer::DrawRuns(const std::vector<const DrawItem*>& order, const ViewCamera& camera) {
    std::size_t first = 0;
    while (first < order.size()) {
        std::size_t last = first + 1;
        while (last < order.size() && SameBatch(*order[first], *order[last])) {
            ++last;
        }
        DrawBatch(order, first, last, camera);
        first = last;
    }
    // An element buffer bound while a vertex array is still bound would be recorded in that array,
    // so none is left bound.
    glBindVertexArray(0);
}

// Needs first < last and a range that shares mesh, shading and texture, because the first item's
// are used for all of it.
void Renderer::DrawBatch(const std::vector<const DrawItem*>& items, std::size_t first, std::size_t last,
                         const ViewCamera& camera) {
    const DrawItem& lead = *items[first];
    // The vector is a member, so its memory is reused from batch to batch.
    m_instances.resize(last - first);
    for (std::size_t i = first; i < last; ++i) {
        InstanceData& data = m_instances[i - first];
        // glm stores matrices by column, the order in which the vertex stage rebuilds them from
        // aModel0 to aModel3.
        std::memcpy(data.model, glm::value_ptr(items[i]->transform), sizeof data.model);
        std::memcpy(data.color, glm::value_ptr(items[i]->color), sizeof data.color);
        std::memcpy(data.uvRect, glm::value_ptr(items[i]->uvRect), sizeof data.uvRect);
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_instanceBuffer);
    // Replaces the whole buffer instead of writing into it, so earlier draws keep the data they
    // were issued with.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_instances.size() * sizeof(InstanceData)),
                 m_instances.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    const ShaderProgram& program = lead.shading == Shading::Lit ? m_lit : m_unlit;
    glUseProgram(program.Id());
    const Mat4 viewProjection = camera.ViewProjection();
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    if (lead.shading == Shading::Lit) {
        SetLights(program);
    } else {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, lead.texture != nullptr ? lead.texture->Id() : m_white->Id());
        glUniform1i(program.Uniform("uTexture"), 0);
    }
    lead.mesh->DrawInstances(static_cast<GLsizei>(m_instances.size()));
    ++m_drawCalls;
}

}  // namespace ck::viewer
