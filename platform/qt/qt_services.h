// Every desktop adapter of the platform services, for the code that builds them: settings,
// pictures, launcher, dialogs and trash through Qt, sound and controllers through SDL.
#pragma once
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_launcher.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/qt_settings.h"
#include "platform/qt/qt_trash.h"
#include "platform/qt/qt_user_folder.h"
#include "platform/qt/sdl_gamepads.h"
#include "platform/qt/sdl_media.h"
