/*
 * Opens an SDL window with an OpenGL 3.3 core context and feeds its input to the viewer. Create
 * starts SDL and makes the window, then the context; the destructor undoes this in reverse. A
 * frame goes through BeginFrame, the drawing and Present, while PollEvents empties SDL's queue
 * into the game view, the orbit camera and the viewer's switches. The ImGui backend is optional: a
 * flag records whether it is attached, and the frame and event code skip ImGui without it.
 */
#include "SdlWindow.h"

#include "Gl.h"
#include "Viewer.h"
#include "casualkit/engine/input/KeyCode.h"
#include "casualkit/platform/Log.h"

#include <SDL.h>

#include <algorithm>
#include <backends/imgui_impl_sdl.h>
#include <cmath>
#include <imgui.h>

namespace ck::viewer {
namespace {

constexpr float kScaleSteps = 40;

// SDL's key codes are ASCII for the printable keys, like ours; the rest are looked up.
KeyCode ToKeyCode(SDL_Keycode key) {
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) {
        return static_cast<KeyCode>(key);
    }
    switch (key) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;  // also the phone's back key
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        // PollEvents drops None, so keys without a match here never reach the game.
        default:
            return KeyCode::None;
    }
}

}  // namespace

// A null member means that Create did not get that far; the destructor frees only what is set.
struct SdlWindow::Handles {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

// For 1080 × 1920 on a usable area of 1920 × 1040, height is the tighter limit: 956.8 / 1920 is
// about 0.498, or 19.9 fortieths. Rounded down to 19 that is 0.475, a window of 513 × 912.
float SdlWindow::FitScale(int width, int height) {
    SDL_Rect usable{0, 0, width, height};
    // SDL also fails here while its video part is not running, and the size is then left unscaled.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return 1;
    }
    // A margin for the window's frame and the desktop's bars.
    const float byWidth = static_cast<float>(usable.w) * 0.95f / static_cast<float>(width);
    const float byHeight = static_cast<float>(usable.h) * 0.92f / static_cast<float>(height);
    // Whole fortieths: 1080 × 1920 is 27 × 48 of them, so the portrait default maps to whole pixels.
    const float fit = std::floor(std::min(byWidth, byHeight) * kScaleSteps) / kScaleSteps;
    // The window is never enlarged, and a tiny display cannot bring the scale down to 0.
    return std::clamp(fit, 0.1f, 1.f);
}

std::unique_ptr<SdlWindow> SdlWindow::Create(const std::string& title, int width, int height) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        Log::Error("viewer: no window: {0}", std::string(SDL_GetError()));
        return nullptr;
    }
    // From here on the object owns the SDL session, so each early return below runs the
    // destructor, which frees what was made and quits SDL.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    window->m_handles = std::make_unique<Handles>();
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window->m_handles->window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (window->m_handles->window == nullptr) {
        Log::Error("viewer: no window: {0}", std::string(SDL_GetError()));
        return nullptr;
    }
    window->m_handles->context = SDL_GL_CreateContext(window->m_handles->window);
    if (window->m_handles->context == nullptr) {
        Log::Error("viewer: no OpenGL 3.3 core context for the window: {0}", std::string(SDL_GetError()));
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->m_handles->window, window->m_handles->context);
    // Asks for buffer swaps to wait for the display's refresh, which then paces the loop through
    // Present.
    SDL_GL_SetSwapInterval(1);
    return window;
}

// The order matters: the ImGui backend still uses the window, and the context belongs to it, so
// both go before the window. SDL_Quit ends SDL for the whole process, so two of these windows
// cannot live side by side.
SdlWindow::~SdlWindow() {
    DetachInspector();
    if (m_handles) {
        if (m_handles->context != nullptr) {
            SDL_GL_DeleteContext(m_handles->context);
        }
        if (m_handles->window != nullptr) {
            SDL_DestroyWindow(m_handles->window);
        }
    }
    SDL_Quit();
}

// The ImGui context must exist already, since the backend stores its state there.
void SdlWindow::AttachInspector() {
    ImGui_ImplSDL2_InitForOpenGL(m_handles->window, m_handles->context);
    m_inspectorAttached = true;
}

// Can be called more than once. The owner can detach before destroying the ImGui context, which
// the shutdown needs, and the destructor's own call then does nothing.
void SdlWindow::DetachInspector() {
    if (m_inspectorAttached) {
        ImGui_ImplSDL2_Shutdown();
        m_inspectorAttached = false;
    }
}

void SdlWindow::BeginFrame() {
    // Framebuffer 0 is the window itself; an offscreen target may still be bound from earlier
    // drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (m_inspectorAttached) {
        // Has to run before ImGui::NewFrame, which uses the window size and time step it sets.
        ImGui_ImplSDL2_NewFrame();
    }
}

void SdlWindow::Present() {
    SDL_GL_SwapWindow(m_handles->window);
}

// In SDL's window coordinates, the same units as the mouse events in PollEvents.
int SdlWindow::Width() const {
    int width = 0;
    SDL_GetWindowSize(m_handles->window, &width, nullptr);
    return width;
}

int SdlWindow::Height() const {
    int height = 0;
    SDL_GetWindowSize(m_handles->window, nullptr, &height);
    return height;
}

// Handles all waiting events, so one call per frame keeps up. ImGui sees each event first, yet
// mouse events go on to the game view as well; only key presses are held back, while text is being
// typed.
void SdlWindow::PollEvents(Viewer& viewer) {
    ViewControls& controls = viewer.Controls();
    GameView& view = viewer.View();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (m_inspectorAttached) {
            ImGui_ImplSDL2_ProcessEvent(&event);
        }
        // The inspector takes keys only while one of its text fields is being typed into.
        const bool typing = m_inspectorAttached && controls.inspectorShown && ImGui::GetIO().WantTextInput;
        switch (event.type) {
            case SDL_QUIT:
                controls.quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN: {
                const Vec2 point{static_cast<float>(event.button.x), static_cast<float>(event.button.y)};
                if (event.button.button == SDL_BUTTON_LEFT) {
                    view.MouseDown(point);
                }
                break;
            }
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    // Passed on wherever the pointer is, so a drag that ends outside the view
                    // still gets its release.
                    view.MouseUp({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
                }
                break;
            case SDL_MOUSEMOTION: {
                const Vec2 point{static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
                view.MouseMove(point);
                if (controls.orbit && view.Contains(point)) {
                    // With both buttons held, turning wins over panning.
                    if ((event.motion.state & SDL_BUTTON_RMASK) != 0) {
                        viewer.Orbit().Turn(static_cast<float>(event.motion.xrel),
                                            static_cast<float>(event.motion.yrel));
                    } else if ((event.motion.state & SDL_BUTTON_MMASK) != 0) {
                        viewer.Orbit().Pan(static_cast<float>(event.motion.xrel),
                                           static_cast<float>(event.motion.yrel));
                    }
                }
                break;
            }
            case SDL_MOUSEWHEEL:
                if (controls.orbit) {
                    int x = 0;
                    int y = 0;
                    // The wheel event is used only for its steps; the pointer's place is asked for
                    // separately, so that scrolling outside the view does not zoom.
                    SDL_GetMouseState(&x, &y);
                    if (view.Contains({static_cast<float>(x), static_cast<float>(y)})) {
                        viewer.Orbit().Zoom(static_cast<float>(event.wheel.y));
                    }
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = event.type == SDL_KEYDOWN;
                // F1 and F2 belong to the viewer: press and release both stop here, even during
                // typing. Repeats are ignored, or holding the key would flip the switch back and
                // forth.
                if (event.key.keysym.sym == SDLK_F1 || event.key.keysym.sym == SDLK_F2) {
                    if (down && event.key.repeat == 0) {
                        bool& flag =
                            event.key.keysym.sym == SDLK_F1 ? controls.inspectorShown : controls.orbit;
                        flag = !flag;
                    }
                    break;
                }
                const KeyCode key = ToKeyCode(event.key.keysym.sym);
                // Releases pass even while typing; otherwise a key held when typing began would
                // stay down for the game. Repeats are dropped, so the game gets one press per
                // hold.
                if (key != KeyCode::None && event.key.repeat == 0 && (!typing || !down)) {
                    view.Key(key, down);
                }
                break;
            }
            default:
                break;
        }
    }
}

}  // namespace ck::viewer
