/*
 * The decision map's operations run on a 2D context. web/map_canvas_2d.cpp
 * writes a map down as operations; they run here, in the map's worker or on
 * the page's own thread (map_worker.js). Their codes and the text
 * alignments' are map_ops.def's, and so is how many operands follow each
 * code: Emscripten's macros (in triple braces) put them in as the page is
 * linked, from axisdragMapOp, axisdragMapOpOperands and
 * axisdragMapTextAlign, which web/CMakeLists.txt makes of that list.
 */
mergeInto(LibraryManager.library, {
  // Runs in the worker too, made of its source: it is self-contained, and
  // written without what a minifier targeting older engines turns into
  // helpers of its own (destructuring, spreading, for-of), which the worker
  // would not have.
  //
  // Runs the count operations of ops (a Float64Array) on ctx. texts holds
  // the UTF-8 of the texts the operations name, end to end, each named by
  // where it starts in bytes and its length; canvasOf(index) is the canvas
  // of the context of that index, for a copy.
  $mapRunOps: function(ctx, ops, texts, canvasOf) {
    const decoder = new TextDecoder();
    const text = function(at) { return decoder.decode(texts.subarray(ops[at], ops[at] + ops[at + 1])); };
    const channel = function(x) { return Math.round(Math.min(1, Math.max(0, x)) * 255); };
    const style = function(at) { return 'rgba(' + channel(ops[at]) + ', ' + channel(ops[at + 1]) + ', ' +
        channel(ops[at + 2]) + ', ' + Math.min(1, Math.max(0, ops[at + 3])) + ')'; };
    let i = 0;
    while (i < ops.length) {
      switch (ops[i]) {
      case {{{ axisdragMapOp.Save }}}: ctx.save(); i += 1 + {{{ axisdragMapOpOperands.Save }}}; break;
      case {{{ axisdragMapOp.Restore }}}: ctx.restore(); i += 1 + {{{ axisdragMapOpOperands.Restore }}}; break;
      case {{{ axisdragMapOp.Translate }}}: ctx.translate(ops[i + 1], ops[i + 2]); i += 1 + {{{ axisdragMapOpOperands.Translate }}}; break;
      case {{{ axisdragMapOp.Scale }}}: ctx.scale(ops[i + 1], ops[i + 2]); i += 1 + {{{ axisdragMapOpOperands.Scale }}}; break;
      case {{{ axisdragMapOp.BeginPath }}}: ctx.beginPath(); i += 1 + {{{ axisdragMapOpOperands.BeginPath }}}; break;
      case {{{ axisdragMapOp.MoveTo }}}: ctx.moveTo(ops[i + 1], ops[i + 2]); i += 1 + {{{ axisdragMapOpOperands.MoveTo }}}; break;
      case {{{ axisdragMapOp.LineTo }}}: ctx.lineTo(ops[i + 1], ops[i + 2]); i += 1 + {{{ axisdragMapOpOperands.LineTo }}}; break;
      case {{{ axisdragMapOp.Arc }}}: ctx.arc(ops[i + 1], ops[i + 2], ops[i + 3], ops[i + 4], ops[i + 5], ops[i + 6] !== 0); i += 1 + {{{ axisdragMapOpOperands.Arc }}}; break;
      case {{{ axisdragMapOp.ClosePath }}}: ctx.closePath(); i += 1 + {{{ axisdragMapOpOperands.ClosePath }}}; break;
      case {{{ axisdragMapOp.Rect }}}: ctx.rect(ops[i + 1], ops[i + 2], ops[i + 3], ops[i + 4]); i += 1 + {{{ axisdragMapOpOperands.Rect }}}; break;
      case {{{ axisdragMapOp.FillStyle }}}: ctx.fillStyle = style(i + 1); i += 1 + {{{ axisdragMapOpOperands.FillStyle }}}; break;
      case {{{ axisdragMapOp.LineWidth }}}: ctx.lineWidth = ops[i + 1]; i += 1 + {{{ axisdragMapOpOperands.LineWidth }}}; break;
      case {{{ axisdragMapOp.Dash }}}: ctx.setLineDash(Array.from(ops.subarray(i + 2, i + 2 + ops[i + 1]))); i += 1 + {{{ axisdragMapOpOperands.Dash }}} + ops[i + 1]; break;
      case {{{ axisdragMapOp.LineCapButt }}}: ctx.lineCap = 'butt'; i += 1 + {{{ axisdragMapOpOperands.LineCapButt }}}; break;
      case {{{ axisdragMapOp.Paint }}}:
        ctx.save();
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.fillRect(0, 0, ctx.canvas.width, ctx.canvas.height);
        ctx.restore();
        i += 1 + {{{ axisdragMapOpOperands.Paint }}};
        break;
      case {{{ axisdragMapOp.Fill }}}: ctx.fill(); ctx.beginPath(); i += 1 + {{{ axisdragMapOpOperands.Fill }}}; break;
      case {{{ axisdragMapOp.Stroke }}}: ctx.stroke(); ctx.beginPath(); i += 1 + {{{ axisdragMapOpOperands.Stroke }}}; break;
      case {{{ axisdragMapOp.Clip }}}: ctx.clip(); ctx.beginPath(); i += 1 + {{{ axisdragMapOpOperands.Clip }}}; break;
      case {{{ axisdragMapOp.ClipPreserve }}}: ctx.clip(); i += 1 + {{{ axisdragMapOpOperands.ClipPreserve }}}; break;
      case {{{ axisdragMapOp.Font }}}: ctx.font = text(i + 1); i += 1 + {{{ axisdragMapOpOperands.Font }}}; break;
      case {{{ axisdragMapOp.Text }}}: ctx.fillText(text(i + 3), ops[i + 1], ops[i + 2]); i += 1 + {{{ axisdragMapOpOperands.Text }}}; break;
      case {{{ axisdragMapOp.Copy }}}:
        ctx.save();
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.drawImage(canvasOf(ops[i + 1]), 0, 0);
        ctx.restore();
        i += 1 + {{{ axisdragMapOpOperands.Copy }}};
        break;
      case {{{ axisdragMapOp.StrokeStyle }}}: ctx.strokeStyle = style(i + 1); i += 1 + {{{ axisdragMapOpOperands.StrokeStyle }}}; break;
      case {{{ axisdragMapOp.TextAlign }}}: ctx.textAlign = {{{ JSON.stringify(axisdragMapTextAlign) }}}[ops[i + 1]]; i += 1 + {{{ axisdragMapOpOperands.TextAlign }}}; break;
      default: throw new Error('map drawing: no operation ' + ops[i]);
      }
    }
  }
});
