/*
 * Loads a glTF file with tinygltf and flattens its scene into a single Mesh, with one submesh for
 * each triangle primitive at each place a node puts it. Read walks the node tree, multiplying
 * transforms on the way down, and AppendMesh copies each primitive's vertices into scene space
 * with X mirrored. Reader sits between them and the raw buffers: it checks accessors before
 * handing out views and converts their elements. Errors go to the diagnostics and set a flag in
 * Reader that is never cleared, so one fault anywhere makes Read return null rather than a partial
 * mesh.
 */
#include "casualkit/engine/render/GltfMeshReader.h"

#include "casualkit/engine/data/Diagnostics.h"
#include "casualkit/engine/render/Mesh.h"

#include <cstring>
#include <optional>
#include <tiny_gltf.h>
#include <vector>

namespace ck {
namespace {

// Deeper node trees than this are refused: a file could nest nodes without end, or in a ring.
constexpr int kMaxNodeDepth = 64;
// A node may be the child of several parents, so a small file can name a node an enormous number of
// times (two parents a level, 64 levels): past this many placements the file is refused.
constexpr std::size_t kMaxNodeVisits = 65536;

// Where the elements of one accessor lie in its buffer, checked to fit.
struct AccessorView {
    // Points into the model's own buffer, so the view is valid only while the model lives
    // unchanged.
    const unsigned char* first = nullptr;
    // Bytes from one element to the next, which can exceed the element's size when attributes are
    // interleaved.
    std::size_t stride = 0;
    std::size_t count = 0;
    int componentType = 0;
    int components = 0;
    // Applies to integer components only; floats are returned as stored.
    bool normalized = false;
};

std::string AccessorPlace(int index) {
    return "accessors[" + std::to_string(index) + "]";
}

// Checks and decodes accessors for one load, and remembers whether anything went wrong. It keeps
// references only, so the model, source name and diagnostics must outlive it.
class Reader {
public:
    Reader(const tinygltf::Model& model, const std::string& source, Diagnostics& diagnostics)
        : m_model(model), m_source(source), m_diagnostics(diagnostics) {}

    bool Failed() const { return m_failed; }

    // Records the message and marks the whole load as failed. It does not stop anything itself:
    // callers must return or skip on their own.
    void Error(const std::string& place, std::string message) {
        m_diagnostics.Error(m_source, 0, 0, place, std::move(message));
        m_failed = true;
    }

    // Follows accessor to buffer view to buffer, checking each index before it is used. On nullopt
    // the error has already been reported, so callers need not add one. A bad accessor index is
    // reported at the place that names it, later faults at the accessor or buffer view.
    std::optional<AccessorView> View(int index, const std::string& usedAt) {
        if (index < 0 || static_cast<std::size_t>(index) >= m_model.accessors.size()) {
            Error(usedAt, "names accessor " + std::to_string(index) + ", which the file does not have");
            return std::nullopt;
        }
        const tinygltf::Accessor& accessor = m_model.accessors[static_cast<std::size_t>(index)];
        const std::string place = AccessorPlace(index);
        if (accessor.sparse.isSparse) {
            Error(place, "sparse accessors are not read");
            return std::nullopt;
        }
        if (accessor.bufferView < 0 ||
            static_cast<std::size_t>(accessor.bufferView) >= m_model.bufferViews.size()) {
            Error(place, "has no buffer view");
            return std::nullopt;
        }
        const tinygltf::BufferView& view = m_model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= m_model.buffers.size()) {
            Error("bufferViews[" + std::to_string(accessor.bufferView) + "]", "has no buffer");
            return std::nullopt;
        }
        const std::vector<unsigned char>& data = m_model.buffers[static_cast<std::size_t>(view.buffer)].data;
        const int stride = accessor.ByteStride(view);
        const int componentSize =
            tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(accessor.componentType));
        const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
        // tinygltf answers -1 for types it does not know and for a stride that does not fit the
        // component size. This must be caught before the values are cast to unsigned.
        if (stride <= 0 || componentSize <= 0 || components <= 0) {
            Error(place, "has an unknown component type or element type");
            return std::nullopt;
        }
        // The last element must end inside both the view and the buffer.
        const std::size_t elementSize =
            static_cast<std::size_t>(componentSize) * static_cast<std::size_t>(components);
        const std::size_t start = view.byteOffset + accessor.byteOffset;
        // The last element needs only its own size, not a full stride: 3 elements of 12 bytes at
        // stride 16 take 16 * 2 + 12 = 44 bytes, not 48. An empty accessor is handled apart
        // because count - 1 would wrap round.
        const std::size_t span =
            accessor.count == 0 ? 0 : static_cast<std::size_t>(stride) * (accessor.count - 1) + elementSize;
        // The accessor's offset counts from the start of the view, while `start` counts from the
        // start of the buffer, hence two tests.
        if (accessor.byteOffset + span > view.byteLength || start + span > data.size()) {
            Error(place, "reaches past the end of its buffer");
            return std::nullopt;
        }
        return AccessorView{data.data() + start, static_cast<std::size_t>(stride),
                            accessor.count,      accessor.componentType,
                            components,          accessor.normalized};
    }

    // Element `i`'s first `n` components as floats (normalised integers scaled to 0..1 or -1..1).
    static void ReadFloats(const AccessorView& view, std::size_t i, float* out, int n) {
        // Nothing is checked here: `i` must be below the view's count, `n` no more than its
        // components, and `out` must have room for `n` floats.
        const unsigned char* at = view.first + view.stride * i;
        for (int c = 0; c < n; ++c) {
            out[c] = Component(view, at, c);
        }
    }

    // Indices, or 0 .. count - 1 when the primitive has none.
    std::optional<std::vector<std::uint32_t>> Indices(const tinygltf::Primitive& primitive,
                                                      std::size_t vertices, const std::string& place) {
        std::vector<std::uint32_t> indices;
        if (primitive.indices < 0) {
            // Without indices, each run of three vertices in file order is a triangle.
            indices.resize(vertices);
            for (std::size_t i = 0; i < vertices; ++i) {
                indices[i] = static_cast<std::uint32_t>(i);
            }
        } else {
            const std::optional<AccessorView> view = View(primitive.indices, place + ".indices");
            if (!view) {
                return std::nullopt;
            }
            // UnsignedAt reads whatever is not a byte or a short as 32 bits, so other types have
            // to be refused before it is called.
            if (view->components != 1 || (view->componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                                          view->componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
                                          view->componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)) {
                Error(AccessorPlace(primitive.indices), "indices must be unsigned integer scalars");
                return std::nullopt;
            }
            indices.resize(view->count);
            for (std::size_t i = 0; i < view->count; ++i) {
                indices[i] = UnsignedAt(*view, view->first + view->stride * i);
                // Compared with this primitive's own vertex count, since the base offset is added
                // later. AppendMesh can then use the indices without testing them again.
                if (indices[i] >= vertices) {
                    Error(AccessorPlace(primitive.indices), "index " + std::to_string(indices[i]) +
                                                                " names no vertex (there are " +
                                                                std::to_string(vertices) + ")");
                    return std::nullopt;
                }
            }
        }
        // AppendMesh takes the indices three at a time and would read past the end if one or two
        // were left over.
        if (indices.size() % 3 != 0) {
            Error(place,
                  "a triangle list needs a multiple of 3 indices, not " + std::to_string(indices.size()));
            return std::nullopt;
        }
        return indices;
    }

private:
    static std::uint32_t UnsignedAt(const AccessorView& view, const unsigned char* at) {
        switch (view.componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                return *at;
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t value = 0;
                std::memcpy(&value, at, sizeof value);
                return value;
            }
            // Stands for the 32-bit type, the only other one Indices lets through.
            default: {
                std::uint32_t value = 0;
                std::memcpy(&value, at, sizeof value);
                return value;
            }
        }
    }

    static float Component(const AccessorView& view, const unsigned char* element, int c) {
        // Buffers need not be aligned for the reader: every value is copied out byte-wise.
        switch (view.componentType) {
            case TINYGLTF_COMPONENT_TYPE_FLOAT: {
                float value = 0;
                std::memcpy(&value, element + c * 4, sizeof value);
                return value;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: {
                const float value = element[c];
                return view.normalized ? value / 255.f : value;
            }
            case TINYGLTF_COMPONENT_TYPE_BYTE: {
                std::int8_t value = 0;
                std::memcpy(&value, element + c, sizeof value);
                // Signed bytes reach -128, and -128 / 127 is about -1.008, so the result is
                // clamped. Both -128 and -127 therefore read as -1, and 127 as 1.
                return view.normalized ? std::max(static_cast<float>(value) / 127.f, -1.f) : value;
            }
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                std::uint16_t value = 0;
                std::memcpy(&value, element + c * 2, sizeof value);
                return view.normalized ? static_cast<float>(value) / 65535.f : value;
            }
            case TINYGLTF_COMPONENT_TYPE_SHORT: {
                std::int16_t value = 0;
                std::memcpy(&value, element + c * 2, sizeof value);
                // The same clamp as for bytes: only -32768 would fall below -1.
                return view.normalized ? std::max(static_cast<float>(value) / 32767.f, -1.f) : value;
            }
            default:
                return 0;
        }
    }

    const tinygltf::Model& m_model;
    const std::string& m_source;
    Diagnostics& m_diagnostics;
    // Goes from false to true once and is never reset.
    bool m_failed = false;
};

// Gives the node's transform relative to its parent. A full matrix of 16 values wins; otherwise
// the parts are combined as translation * rotation * scale, so a point is scaled first, then
// turned, then moved. A part that is absent leaves the identity in its place.
Mat4 NodeTransform(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        Mat4 m(1);
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                // Both glTF and glm store columns first, so element 12 of the list, the X
                // translation, lands in m[3][0].
                m[column][row] = static_cast<float>(node.matrix[static_cast<std::size_t>(column * 4 + row)]);
            }
        }
        return m;
    }
    Mat4 m(1);
    if (node.translation.size() == 3) {
        m = glm::translate(
            m, Vec3(static_cast<float>(node.translation[0]), static_cast<float>(node.translation[1]),
                    static_cast<float>(node.translation[2])));
    }
    if (node.rotation.size() == 4) {
        // glTF writes quaternions as (x, y, z, w); glm's constructor takes w first.
        const Quat q(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                     static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]));
        // A quaternion that is not of unit length would bring unwanted scaling into the matrix.
        m *= glm::mat4_cast(glm::normalize(q));
    }
    if (node.scale.size() == 3) {
        m = glm::scale(m, Vec3(static_cast<float>(node.scale[0]), static_cast<float>(node.scale[1]),
                               static_cast<float>(node.scale[2])));
    }
    return m;
}

// Appends the triangle primitives of mesh `meshIndex`, moved by `transform`, to `out`.
void AppendMesh(Reader& reader, const tinygltf::Model& model, int meshIndex, const Mat4& transform,
                Mesh& out) {
    // The index must already be in range; the `append` lambda in Read sees to that.
    const tinygltf::Mesh& source = model.meshes[static_cast<std::size_t>(meshIndex)];
    // Normals need the inverse transpose to stay perpendicular under uneven scale. With X scaled
    // by 2, the normal (1, 1, 0) becomes (0.5, 1, 0), which is still at right angles to the
    // stretched edge (2, -1, 0). Translation is left out by taking the 3x3 part.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (std::size_t p = 0; p < source.primitives.size(); ++p) {
        const tinygltf::Primitive& primitive = source.primitives[p];
        const std::string place =
            "meshes[" + std::to_string(meshIndex) + "].primitives[" + std::to_string(p) + "]";
        // A mode of -1 means none was set, and glTF's default is triangles.
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) {
            reader.Error(place,
                         "only triangle lists are read (mode 4), not mode " + std::to_string(primitive.mode));
            // Going on to the next primitive, although the load has already failed, lets one run
            // report the faults of several primitives.
            continue;
        }
        const auto attribute = [&](const char* name) {
            const auto it = primitive.attributes.find(name);
            // Absence becomes -1, so callers need a single test for a negative index.
            return it == primitive.attributes.end() ? -1 : it->second;
        };
        const int positionIndex = attribute("POSITION");
        if (positionIndex < 0) {
            reader.Error(place, "has no POSITION attribute");
            continue;
        }
        const std::optional<AccessorView> positions =
            reader.View(positionIndex, place + ".attributes.POSITION");
        if (!positions) {
            continue;
        }
        if (positions->components != 3) {
            reader.Error(AccessorPlace(positionIndex), "POSITION must be VEC3");
            continue;
        }
        const std::size_t count = positions->count;
        // The optional attributes must match the positions one to one.
        const auto optional = [&](const char* name, int minComponents) -> std::optional<AccessorView> {
            // An absent attribute gives nullopt silently, while one that does not fit gives
            // nullopt after reporting an error.
            const int index = attribute(name);
            if (index < 0) {
                return std::nullopt;
            }
            std::optional<AccessorView> view = reader.View(index, place + ".attributes." + name);
            if (view && (view->count != count || view->components < minComponents)) {
                reader.Error(AccessorPlace(index), std::string(name) + " does not match POSITION (" +
                                                       std::to_string(count) + " elements)");
                return std::nullopt;
            }
            return view;
        };
        const std::optional<AccessorView> normals = optional("NORMAL", 3);
        const std::optional<AccessorView> uvs = optional("TEXCOORD_0", 2);
        // Three components are the minimum, so both RGB and RGBA colours are accepted.
        const std::optional<AccessorView> colors = optional("COLOR_0", 3);
        std::optional<std::vector<std::uint32_t>> indices = reader.Indices(primitive, count, place);
        // A refused optional attribute looks the same as an absent one here, so the failure flag
        // has to be asked too. Nothing has been added to `out` up to this point, so a skipped
        // primitive leaves its arrays in step.
        if (!indices || reader.Failed()) {
            continue;
        }

        // The first vertex of this primitive in the shared arrays. With 24 vertices already there,
        // its local index 2 becomes 26.
        const std::size_t base = out.positions.size();
        for (std::size_t i = 0; i < count; ++i) {
            Vec3 position;
            Reader::ReadFloats(*positions, i, &position.x, 3);
            position = Vec3(transform * Vec4(position, 1));
            // X is negated after the transform, so the mirroring happens once, in scene space, and
            // not again at each node. It turns glTF's right-handed axes into left-handed ones.
            out.positions.push_back(Vec3(-position.x, position.y, position.z));
            if (normals) {
                Vec3 normal;
                Reader::ReadFloats(*normals, i, &normal.x, 3);
                normal = normalMatrix * normal;
                const float length = glm::length(normal);
                // A zero normal cannot be normalised, so it is replaced by straight up instead of
                // dividing by zero.
                normal = length > 0 ? normal / length : Vec3(0, 1, 0);
                out.normals.push_back(Vec3(-normal.x, normal.y, normal.z));
            }
            // Vertices without texture coordinates still get an entry, which keeps `uvs` as long
            // as `positions` across primitives that differ.
            Vec2 uv(0);
            if (uvs) {
                Reader::ReadFloats(*uvs, i, &uv.x, 2);
            }
            out.uvs.push_back(uv);
            Vec4 color(1);
            if (colors) {
                // Components that are not read keep their starting value of 1: RGB colours get
                // alpha 1, and a primitive without colours is white.
                Reader::ReadFloats(*colors, i, &color.x, std::min(colors->components, 4));
            }
            out.colors.push_back(color);
        }
        // Mirroring X turns every triangle over; swapping two corners turns it back.
        std::vector<std::uint32_t>& list = out.subMeshes.emplace_back();
        list.reserve(indices->size());
        // With a base of 24, the triangle (0, 1, 2) is stored as 24, 26, 25.
        for (std::size_t i = 0; i < indices->size(); i += 3) {
            list.push_back(static_cast<std::uint32_t>(base + (*indices)[i]));
            list.push_back(static_cast<std::uint32_t>(base + (*indices)[i + 2]));
            list.push_back(static_cast<std::uint32_t>(base + (*indices)[i + 1]));
        }
        if (!normals) {
            // Computed from this primitive's own triangles, so that its neighbours' do not bend them.
            Mesh part;
            // This primitive's vertices are the last ones added, so they run from `base` to the
            // end.
            part.positions.assign(out.positions.begin() + static_cast<std::ptrdiff_t>(base),
                                  out.positions.end());
            // A copy of the list, so shifting the indices back to start at 0 leaves the submesh in
            // `out` untouched.
            std::vector<std::uint32_t>& local = part.subMeshes.emplace_back(list);
            for (std::uint32_t& index : local) {
                index -= static_cast<std::uint32_t>(base);
            }
            // Positions are already mirrored and corners already swapped, so these normals must
            // not have X negated as the file's own do.
            part.RecalculateNormals();
            // Keeps `normals` in step with `positions`, which relies on RecalculateNormals giving
            // one normal per position.
            out.normals.insert(out.normals.end(), part.normals.begin(), part.normals.end());
        }
    }
}

}  // namespace

// Returns the finished mesh, or null with at least one error in the diagnostics. `source` only
// labels the messages; the data is read from `file`.
std::shared_ptr<Mesh> GltfMeshReader::Read(const std::filesystem::path& file, const std::string& source,
                                           Diagnostics& diagnostics) {
    tinygltf::TinyGLTF loader;
    // Images are a material's business: the loader is told to keep them undecoded.
    loader.SetImageLoader([](tinygltf::Image*, const int, std::string*, std::string*, int, int,
                             const unsigned char*, int, void*) { return true; },
                          nullptr);
    tinygltf::Model model;
    std::string error;
    std::string warning;
    // The extension alone picks the loader; the content is not examined.
    const bool binary = file.extension() == ".glb";
    const bool loaded = binary ? loader.LoadBinaryFromFile(&model, &error, &warning, file.string())
                               : loader.LoadASCIIFromFile(&model, &error, &warning, file.string());
    if (!loaded) {
        // tinygltf's messages end in a newline and may hold several lines.
        while (!error.empty() && (error.back() == '\n' || error.back() == '\r')) {
            error.pop_back();
        }
        diagnostics.Error(
            source, 0, 0, {},
            std::string(binary ? "not a readable glTF binary file" : "not a readable glTF file") +
                (error.empty() ? "" : ": " + error));
        return nullptr;
    }

    // Made only after loading succeeded, so its checks work on a model that is complete and no
    // longer changes.
    Reader reader(model, source, diagnostics);
    auto mesh = std::make_shared<Mesh>();
    const auto append = [&](int meshIndex, const Mat4& transform, const std::string& place) {
        // Guards the subscript in AppendMesh. Meshes named by nodes and meshes taken directly both
        // pass through here.
        if (meshIndex < 0 || static_cast<std::size_t>(meshIndex) >= model.meshes.size()) {
            reader.Error(place, "names mesh " + std::to_string(meshIndex) + ", which the file does not have");
            return;
        }
        AppendMesh(reader, model, meshIndex, transform, *mesh);
    };

    // Takes the file's default scene, or the first one when none is named, or -1 when the file has
    // no scenes.
    const int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : (model.scenes.empty() ? -1 : 0);
    if (sceneIndex < 0) {
        for (std::size_t m = 0; m < model.meshes.size(); ++m) {
            // With no scene to place them, every mesh is taken once, untransformed.
            append(static_cast<int>(m), Mat4(1), "meshes[" + std::to_string(m) + "]");
        }
    } else if (static_cast<std::size_t>(sceneIndex) >= model.scenes.size()) {
        reader.Error("scene", "names scene " + std::to_string(sceneIndex) + ", which the file does not have");
    } else {
        struct Pending {
            int node;
            // The product of all transforms above the node; the node's own is not in it yet.
            Mat4 parent;
            int depth;
        };
        // An explicit stack replaces recursion, so the file's nesting does not use up the call
        // stack.
        std::vector<Pending> stack;
        const std::vector<int>& roots = model.scenes[static_cast<std::size_t>(sceneIndex)].nodes;
        // Pushed in reverse so that the first root is popped first, which makes submeshes follow
        // the file's node order.
        for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
            stack.push_back({*it, Mat4(1), 0});
        }
        std::size_t visits = 0;
        while (!stack.empty() && !reader.Failed()) {
            // Copied, because the pop destroys the entry and later pushes may move the stack's
            // storage.
            const Pending next = stack.back();
            stack.pop_back();
            // Counts placements, not distinct nodes: a node reached through two parents counts
            // twice. The 65536th is still accepted and the next one refused.
            if (++visits > kMaxNodeVisits) {
                reader.Error("scenes[" + std::to_string(sceneIndex) + "]",
                             "places more than " + std::to_string(kMaxNodeVisits) + " nodes");
                break;
            }
            const std::string place = "nodes[" + std::to_string(next.node) + "]";
            // Tested when popped, so roots and children share one check.
            if (next.node < 0 || static_cast<std::size_t>(next.node) >= model.nodes.size()) {
                reader.Error(place, "is not in the file");
                break;
            }
            // Roots have depth 0, so depths 0 to 63 pass. Two nodes that name each other as
            // children keep going down until they are stopped here.
            if (next.depth >= kMaxNodeDepth) {
                reader.Error(place,
                             "nests deeper than " + std::to_string(kMaxNodeDepth) + " nodes (a ring?)");
                break;
            }
            const tinygltf::Node& node = model.nodes[static_cast<std::size_t>(next.node)];
            // The parent stands on the left, so a point goes through the node's own transform
            // first and its ancestors' afterwards.
            const Mat4 transform = next.parent * NodeTransform(node);
            // A negative index means the node carries no mesh; it still passes its transform on to
            // its children.
            if (node.mesh >= 0) {
                append(node.mesh, transform, place);
            }
            // Reversed like the roots: for children 4 and 7, 7 is pushed first, so 4 and
            // everything below it are finished before 7 begins.
            for (auto child = node.children.rbegin(); child != node.children.rend(); ++child) {
                stack.push_back({*child, transform, next.depth + 1});
            }
        }
    }
    if (reader.Failed()) {
        // Drops whatever was already appended; the reasons are in the diagnostics.
        return nullptr;
    }
    // Reached without any error when, for example, the scene's nodes hold no meshes, so the
    // failure has to be reported here.
    if (mesh->subMeshes.empty()) {
        diagnostics.Error(source, 0, 0, {}, "holds no triangles");
        return nullptr;
    }
    // Done last, since the bounds depend on the positions of all primitives.
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace ck
