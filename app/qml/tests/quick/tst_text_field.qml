import QtQuick
import QtTest
import Velmora.Ui
import Velmora.Testing

Item {
    id: root
    width: 400
    height: 200

    ThemedTextField {
        id: field
        x: 10; y: 10
        width: 120
        text: StockMediaState.query
        onText_edited: StockMediaState.query = text
    }

    Item {
        id: elsewhere
        focus: false
    }

    SignalSpy { id: lost; target: field; signalName: "focus_lost" }
    SignalSpy { id: gained; target: field; signalName: "focus_gained" }

    TestCase {
        name: "ThemedTextField"
        when: windowShown

        function init() {
            TestHarness.reset_globals();
            elsewhere.forceActiveFocus();
            lost.clear();
            gained.clear();
        }

        function leave() {
            elsewhere.forceActiveFocus();
        }

        function test_leaving_without_typing_reports_no_change() {
            field.input.forceActiveFocus();
            compare(gained.count, 1);
            leave();
            compare(lost.count, 1);
            compare(lost.signalArguments[0][1], false);
            compare(field.text_offset_x, 0);
        }

        function test_typing_then_leaving_reports_a_change_once() {
            field.input.forceActiveFocus();
            keyClick(Qt.Key_A);
            keyClick(Qt.Key_B);
            compare(StockMediaState.query, "ab");  // two-way with the global
            leave();
            compare(lost.signalArguments[0][0], "ab");
            compare(lost.signalArguments[0][1], true);
            field.input.forceActiveFocus();
            leave();
            compare(lost.signalArguments[1][1], false);
        }

        function test_accepting_remembers_the_text() {
            field.input.forceActiveFocus();
            keyClick(Qt.Key_C);
            keyClick(Qt.Key_Return);
            leave();
            compare(lost.signalArguments[0][1], false);
        }

        function test_text_written_elsewhere_counts_only_while_focused() {
            StockMediaState.query = "written while away";
            field.input.forceActiveFocus();
            leave();
            compare(lost.signalArguments[0][1], false);
            field.input.forceActiveFocus();
            StockMediaState.query = "written while focused";
            leave();
            compare(lost.signalArguments[1][1], true);
        }

        function test_comparison_is_exact() {
            StockMediaState.query = "Beach";
            field.input.forceActiveFocus();
            StockMediaState.query = "beach ";
            leave();
            compare(lost.signalArguments[0][1], true);
        }

        function test_a_long_text_shows_its_start_again_after_leaving() {
            field.input.forceActiveFocus();
            for (let i = 0; i < 40; ++i)
                keyClick(Qt.Key_W);
            verify(field.text_offset_x > 0);
            leave();
            compare(field.text_offset_x, 0);
        }
    }
}
