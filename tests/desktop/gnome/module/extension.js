// The head of the test's extension for GNOME Shell 45 and later, which loads an extension
// only as an ES module whose default export is a subclass of Extension. test-desktop.js
// follows.
import Clutter from 'gi://Clutter';
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import Shell from 'gi://Shell';
import * as Main from 'resource:///org/gnome/shell/ui/main.js';
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';

export default class TestDesktopExtension extends Extension {
    enable() {
        enableTestDesktop();
    }

    disable() {
        disableTestDesktop();
    }
}

