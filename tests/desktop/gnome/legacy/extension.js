// The head of the test's extension for GNOME Shell up to 44, which runs an extension as
// a script: what it uses comes from imports.*, and the shell makes the extension with
// init(). test-desktop.js follows.
const { Clutter, Gio, GLib, Shell } = imports.gi;
const Main = imports.ui.main;

class Extension {
    enable() {
        enableTestDesktop();
    }

    disable() {
        disableTestDesktop();
    }
}

function init() {
    return new Extension();
}

