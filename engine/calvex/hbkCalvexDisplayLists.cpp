#include "engine/calvex/hbkCalvexDisplayLists.h"

#include <GL/gl.h>
#include <dlfcn.h>

#include <array>
#include <map>

namespace calvex {

namespace {

// The current context of the window system in use: EGL's when the process has loaded EGL and
// one is current, else GLX's. Null without a current context.
const void* CurrentContext() {
    using GetContext = void* (*)();
    static const GetContext egl = [] {
        void* library = ::dlopen("libEGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
        return library ? reinterpret_cast<GetContext>(::dlsym(library, "eglGetCurrentContext")) : nullptr;
    }();
    static const GetContext glx = [] {
        void* library = ::dlopen("libGL.so.1", RTLD_LAZY | RTLD_NOLOAD);
        return library ? reinterpret_cast<GetContext>(::dlsym(library, "glXGetCurrentContext")) : nullptr;
    }();
    if (egl)
        if (const void* context = egl())
            return context;
    return glx ? glx() : nullptr;
}

} // namespace

// The lists of one context, filled through the indexed renderer interface.
class hbkCalvexDisplayLists::ListRenderer final : public CalvexUtil::hbkIndexedAbstractRenderer {
public:
    void UpdateTriangleGroup(int32_t groupId, const CalvexUtil::hbkRenderVertex* vertices, uint64_t,
                             bool indexed, const uint32_t* indices, uint64_t indexCount, uint64_t) override {
        GLuint& list = m_lists[groupId];
        if (list == 0)
            list = glGenLists(1);
        if (list == 0)
            return; // the context made no list: the group is not shown
        constexpr GLsizei stride = sizeof(CalvexUtil::hbkRenderVertex);
        glVertexPointer(3, GL_FLOAT, stride, vertices->position);
        glNormalPointer(GL_FLOAT, stride, vertices->normal);
        if (m_coloured) {
            glColorPointer(4, GL_FLOAT, stride, vertices->color);
            glEnableClientState(GL_COLOR_ARRAY);
        }
        glNewList(list, GL_COMPILE);
        if (indexed)
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, indices);
        glEndList();
        if (m_coloured)
            glDisableClientState(GL_COLOR_ARRAY);
    }
    void UpdateLineGroup(int32_t, const CalvexUtil::hbkRenderLineVertex*, uint64_t, bool, const uint32_t*,
                         uint64_t) override {}
    void UpdateGroupVisibility(int32_t, bool) override {}
    void DeleteGroup(int32_t groupId) override {
        const auto list = m_lists.find(groupId);
        if (list == m_lists.end())
            return;
        glDeleteLists(list->second, 1);
        m_lists.erase(list);
    }

    // False when the lists it holds are not lists of the current context (it was destroyed
    // and another made at its address).
    bool ListsKnown() const { return m_lists.empty() || glIsList(m_lists.begin()->second) == GL_TRUE; }
    // Forgets the lists (their context is gone) and becomes a renderer not drawn into yet.
    void Forget() {
        m_lists.clear();
        SetIdentifier(-1);
    }
    void DeleteAll() {
        for (const auto& [id, list] : m_lists)
            glDeleteLists(list, 1);
        m_lists.clear();
    }
    // Whether the groups compiled from now on carry their vertices' colours.
    void SetColoured(bool coloured) { m_coloured = coloured; }
    void CallAll() const {
        for (const auto& [id, list] : m_lists)
            glCallList(list);
    }

private:
    std::map<int32_t, GLuint> m_lists; // by group id, in id order
    bool m_coloured = false;
};

hbkCalvexDisplayLists::hbkCalvexDisplayLists() = default;

hbkCalvexDisplayLists::~hbkCalvexDisplayLists() {
    const void* current = CurrentContext();
    const auto here = m_contexts.find(current);
    if (current && here != m_contexts.end() && here->second->ListsKnown())
        here->second->DeleteAll();
}

void hbkCalvexDisplayLists::Display(const hbkSurfaceGroups* surface, uint64_t stockSerial,
                                    const hbkCalvexDrawnGroups::Filter& filter, uint64_t filterStamp,
                                    const std::array<float, 4>& color, const hbkCalvexDrawnGroups::Tint* tint,
                                    const std::vector<hbkCalvexDrawnGroups::Extra>& extras) {
    const void* context = CurrentContext();
    if (!context)
        return;
    std::unique_ptr<ListRenderer>& lists = m_contexts[context];
    if (!lists)
        lists = std::make_unique<ListRenderer>();
    else if (!lists->ListsKnown())
        lists->Forget();
    if (surface || stockSerial == 0) {
        // untinted lists carry no colour: one fixed colour, so that a new colour compiles nothing
        static constexpr std::array<float, 4> kNoColour = {1, 1, 1, 1};
        lists->SetColoured(tint != nullptr);
        m_groups.Draw(*lists, surface, stockSerial, tint ? color : kNoColour, filter, filterStamp, tint, extras);
    }
    lists->CallAll();
}

} // namespace calvex
