/*
 * Sorts SDL events by type, converts pointer positions through the current mapping and passes the
 * result to Input at once. The tracked finger and the button state persist between events, so
 * repeats and extra fingers are filtered out and LoseFocus can end whatever is still held.
 * SetMapping has to follow the window's size, because positions are converted on arrival.
 */
#include "engine/window/InputBridge.hpp"

#include "engine/input/Input.hpp"

#include <SDL2/SDL_touch.h>

namespace engine {

namespace {
// Keys without a case give nullopt, which makes Handle feed nothing and return false.
std::optional<KeyCode> ToKeyCode(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape; // the phone's back button arrives as AC_BACK
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    default: return std::nullopt;
    }
}
} // namespace

bool InputBridge::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN: {
            std::optional<KeyCode> key = ToKeyCode(e.key.keysym.sym);
            if (key) Input::FeedKeyDown(*key, e.key.repeat != 0);
            return key.has_value();
        }
        case SDL_TEXTINPUT:
            Input::FeedText(e.text.text);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            Vec2 p = mapping_.WindowToLogical({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            // Stored before the repeat check, so even a dropped press updates the place where
            // LoseFocus would release.
            lastMouse_ = p;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // After LoseFocus has sent the release, the real button-up finds mouseDown_ already
            // false and stops here, so Input gets one release per press.
            if (down == mouseDown_) return true; // a repeat of the state we already sent
            mouseDown_ = down;
            if (down)
                Input::FeedMouseDown(p);
            else
                Input::FeedMouseUp(p);
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            lastMouse_ = mapping_.WindowToLogical({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            Input::FeedMouseMove(lastMouse_);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Vec2 p = mapping_.NormalizedToLogical({e.tfinger.x, e.tfinger.y});
            if (e.type == SDL_FINGERDOWN) {
                // A second finger is swallowed yet reported as handled; its later motion and lift
                // fail the id check below.
                if (finger_) return true;
                finger_ = e.tfinger.fingerId;
                Input::FeedTouchDown(p);
            } else if (finger_ && *finger_ == e.tfinger.fingerId) {
                if (e.type == SDL_FINGERMOTION) {
                    Input::FeedTouchMove(p);
                } else {
                    Input::FeedTouchUp(p);
                    // Only a new SDL_FINGERDOWN sets finger_ again, so a finger already resting on
                    // the screen is not adopted.
                    finger_.reset();
                }
            }
            return true;
        }
        default:
            return false;
    }
}

void InputBridge::LoseFocus() {
    if (finger_) {
        Input::FeedTouchCancel();
        finger_.reset();
    }
    if (mouseDown_) {
        Input::FeedMouseUp(lastMouse_);
        mouseDown_ = false;
    }
}

} // namespace engine
