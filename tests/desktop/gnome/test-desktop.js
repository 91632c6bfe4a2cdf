// The body of the test's extension, the same for every GNOME Shell: with-gnome.sh puts it
// after the head of the form the running shell loads (legacy/ or module/), which brings
// in Clutter, Gio, GLib, Shell and Main, and calls enableTestDesktop() and
// disableTestDesktop() as the shell enables and disables the extension.
// It lets the test suite use org.gnome.Shell.Eval, which answers only in unsafe mode, and
// gives it a few helpers there (testDesktop): the windows as the shell sees them, a
// virtual pointer and keyboard, screenshots and the shell's environment. The overview,
// which the shell shows at start-up, is put away so that it does not stand over the
// windows under test.

let pointer = null;
let keyboard = null;

function now() {
    return GLib.get_monotonic_time();
}

function seat() {
    return Clutter.get_default_backend().get_default_seat();
}

const testDesktop = {
    // Every window the shell manages, bottom first as it stacks them: id, title, wm
    // class, application id (Wayland), frame rectangle, whether it has the focus, and
    // its transient parent's id.
    windows() {
        const stacked = global.display.sort_windows_by_stacking(
            global.get_window_actors().map(actor => actor.meta_window));
        return stacked.map(w => {
            const frame = w.get_frame_rect();
            const client = w.frame_rect_to_client_rect(frame);
            const parent = w.get_transient_for();
            return {
                id: w.get_id(),
                title: w.get_title(),
                wmClass: w.get_wm_class(),
                wmInstance: w.get_wm_class_instance(),
                appId: w.get_gtk_application_id(),
                sandboxedAppId: w.get_sandboxed_app_id(),
                x: frame.x, y: frame.y, width: frame.width, height: frame.height,
                clientX: client.x, clientY: client.y,
                clientWidth: client.width, clientHeight: client.height,
                focused: w.has_focus(),
                parent: parent ? parent.get_id() : null,
                type: w.get_window_type(),
                wayland: w.get_client_type() === 0,
            };
        });
    },

    window(id) {
        return global.get_window_actors().map(a => a.meta_window).find(w => w.get_id() === id);
    },

    // As the shell's own Alt+F4 does.
    close(id) {
        this.window(id).delete(global.get_current_time());
    },

    move(id, x, y) {
        this.window(id).move_frame(true, x, y);
    },

    pointerTo(x, y) {
        pointer.notify_absolute_motion(now(), x, y);
    },

    click(x, y) {
        this.pointerTo(x, y);
        pointer.notify_button(now(), Clutter.BUTTON_PRIMARY, Clutter.ButtonState.PRESSED);
        pointer.notify_button(now(), Clutter.BUTTON_PRIMARY, Clutter.ButtonState.RELEASED);
    },

    // X keysym names, as xdotool takes them.
    key(name) {
        const keyval = Clutter[`KEY_${name}`];
        if (keyval === undefined)
            throw new Error(`no key ${name}`);
        keyboard.notify_keyval(now(), keyval, Clutter.KeyState.PRESSED);
        keyboard.notify_keyval(now(), keyval, Clutter.KeyState.RELEASED);
    },

    // The whole screen as a PNG, written by the shell to FILE: under another name until
    // it is whole.
    screenshot(file) {
        const partial = Gio.File.new_for_path(`${file}.partial`);
        const stream = partial.replace(null, false, Gio.FileCreateFlags.NONE, null);
        new Shell.Screenshot().screenshot(false, stream, (source, result) => {
            source.screenshot_finish(result);
            stream.close(null);
            partial.move(Gio.File.new_for_path(file), Gio.FileCopyFlags.OVERWRITE, null, null);
        });
    },

    // A variable of the shell's environment (DISPLAY, XAUTHORITY of its Xwayland), or null.
    getenv(name) {
        return GLib.getenv(name);
    },
};

function enableTestDesktop() {
    global.context.unsafe_mode = true;
    globalThis.testDesktop = testDesktop;
    // Made ahead of their first use: a device's first events, sent while the seat is
    // still adding it, would be lost.
    pointer = seat().create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
    keyboard = seat().create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);
    if (Main.layoutManager._startingUp)
        Main.layoutManager.connect('startup-complete', () => Main.overview.hide());
    else
        Main.overview.hide();
}

function disableTestDesktop() {
    delete globalThis.testDesktop;
    pointer = keyboard = null;
    global.context.unsafe_mode = false;
}
