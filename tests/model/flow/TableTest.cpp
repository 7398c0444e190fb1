// Tables, rows and cells: text, lookup, building limits, widths, merging, nesting and navigation.
#include <cmath>

#include "component/common/Exceptions.h"
#include "component/model/core/DvkTAP.h"
#include "component/model/doc/DvkSection.h"
#include "tests/model/flow/FlowFixture.h"

namespace {

class FlowTables : public FlowDoc {
protected:
    // A table of rows x cols cells whose texts are "r,c".
    TDvkTable* Grid(int rows, int cols) {
        TDvkTable* table = Body().AddTable();
        for (int r = 0; r < rows; ++r) {
            TDvkTableRow* row = table->Add();
            for (int c = 0; c < cols; ++c)
                row->Add()->Paras().AppendPara(U((std::to_string(r) + "," + std::to_string(c)).c_str()));
        }
        return table;
    }
};

TEST_F(FlowTables, PlainTextJoinsNonEmptyCellsRecursively) {
    TDvkTable* table = Grid(2, 2);
    EXPECT_EQ(S(table->GetPlainText()), "0,0 0,1 1,0 1,1");
    // GetCells takes the column first. So (1, 0) is the cell "0,1", whose text then drops out, and
    // (0, 1) is "1,0", which gains the nested table.
    table->GetCells(1, 0)->Paras().Clear();
    TDvkTable* nested = table->GetCells(0, 1)->Paras().AddTable();
    nested->Add()->Add()->Paras().AppendPara(U("deep"));
    EXPECT_EQ(S(table->GetPlainText()), "0,0 1,0\r\ndeep 1,1");
}

TEST_F(FlowTables, FileText) {
    TDvkTable* one = Body().AddTable();
    one->Add()->Add()->Paras().AppendPara(UString());
    // In file text each row opens with CR LF, and each cell paragraph is a tab, its text and CR
    // LF. An empty cell therefore gives "\t\r\n", and the 2x2 table repeats this pattern per row.
    EXPECT_EQ(S(one->GetFileText()), "\r\n\t\r\n");
    TDvkTable* two = Body().AddTable();
    for (const char* pair : {"ab", "cd"}) {
        TDvkTableRow* row = two->Add();
        row->Add()->Paras().AppendPara(UString(1, static_cast<char16_t>(pair[0])));
        row->Add()->Paras().AppendPara(UString(1, static_cast<char16_t>(pair[1])));
    }
    EXPECT_EQ(S(two->GetFileText()), "\r\n\ta\r\n\tb\r\n\r\n\tc\r\n\td\r\n");
}

TEST_F(FlowTables, TableItemErrors) {
    TDvkTable* table = Grid(1, 1);
    // Each call that only paragraphs support throws an Exception whose message is checked word for
    // word; ADD_FAILURE marks the case where nothing was thrown.
    try {
        table->EndOfParaPos();
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Error Message");
    }
    try {
        table->FormatRange(nullptr, 1, 2);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Can not do this with a table");
    }
    // Appending to a table that has no rows fails.
    TDvkTable* empty = Body().AddTable();
    try {
        empty->Append();
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Empty table");
    }
    TDvkTable* other = Grid(1, 1);
    // Cells of two different tables cannot be compared.
    try {
        table->FirstCell()->Compare(other->FirstCell());
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Cell is not in the same table");
    }
    // A row index past the last row throws, unlike cell lookup within a row.
    EXPECT_THROW(table->GetRows(1), Exception);
}

TEST_F(FlowTables, CellLookupPastTheEndGivesTheLastCell) {
    TDvkTable* table = Grid(1, 3);
    TDvkTableRow* row = table->GetRows(0);
    // Past the end of a row, GetCells clamps to the last cell instead of throwing. A negative
    // index throws, and so does any index on a row with no cells.
    EXPECT_EQ(row->GetCells(5), row->GetCells(2));
    TDvkTableRow* bare = table->Add();
    EXPECT_THROW(bare->GetCells(0), Exception);
    EXPECT_THROW(row->GetCells(-1), Exception);
    // Once a row without cells is last, LastCell reports no cell.
    EXPECT_EQ(table->LastCell(), nullptr);
}

TEST_F(FlowTables, RowBuildingLimits) {
    struct Case {
        const char* name;
        int cols, rows;
        int expectRows, expectCells;
    };
    // AddRows(cols, rows) still makes one cell for zero columns, caps the columns at 63, and adds
    // no row for a negative row count.
    const Case cases[] = {
        {"no columns gives one cell", 0, 1, 1, 1},
        {"too many columns gives 63", 100, 1, 1, 63},
        {"negative rows add nothing", 2, -1, 0, 0},
    };
    for (const Case& c : cases) {
        TDvkTable* table = Body().AddTable();
        table->AddRows(c.cols, c.rows);
        EXPECT_EQ(table->Count(), c.expectRows) << c.name;
        if (c.expectRows > 0) {
            EXPECT_EQ(table->GetRows(0)->Count(), c.expectCells) << c.name;
        }
    }
    TDvkTable* sized = Body().AddTable();
    // The row of four cells spans the client width of the section properties.
    sized->AddRow(4);
    EXPECT_NEAR(sized->GetRows(0)->Width(), doc.SEP()->ClientWidth(), 1e-6);
}

TEST_F(FlowTables, CellDefaultsAndWidths) {
    TDvkTableCell* cell = Grid(1, 1)->FirstCell();
    EXPECT_TRUE(cell->ReadOnly());
    EXPECT_EQ(cell->Flags(), 0);
    EXPECT_EQ(cell->GridSpan(), 0);
    EXPECT_EQ(cell->AlignVert(), TDvkTableCellAlignVert::atcavTop);
    // A span of one is stored as 0, the same as no span.
    cell->SetGridSpan(1);
    EXPECT_EQ(cell->GridSpan(), 0);
    cell->SetGridSpan(3);
    EXPECT_EQ(cell->GridSpan(), 3);
    // Percent widths are fractions clamped to at most 1, and NaN becomes 0.
    cell->SetPercentWidth(1.5);
    EXPECT_EQ(cell->PercentWidth(), 1);
    cell->SetPercentWidth(std::nan(""));
    EXPECT_EQ(cell->PercentWidth(), 0);
    // Setting an absolute width clears the percent width.
    cell->SetWidth(72);
    EXPECT_EQ(cell->Width(), 72);
    EXPECT_EQ(cell->PercentWidth(), 0);

    TDvkTable* percent = Body().AddTable();
    percent->TAPX()->SetWidthType(TDvkTAPWidthType::atwtPercent);
    percent->TAPX()->SetWidth(0.5);
    // A percent width is a fraction of the parent width. Without a callback, 0.5 gives 400, so the
    // fallback parent width is 800. With a callback returning 300, it gives 150.
    percent->OnParentWidth = nullptr;
    EXPECT_EQ(percent->CalculatedWidth(), 400);
    percent->OnParentWidth = []() { return 300.0; };
    EXPECT_EQ(percent->CalculatedWidth(), 150);
}

TEST_F(FlowTables, HorizontalMergeKeepsReadingOrder) {
    TDvkTable* table = Grid(1, 3);
    TDvkTableRow* row = table->GetRows(0);
    for (int c = 0; c < 3; ++c)
        row->GetCells(c)->SetWidth(10 + c);
    // Merging columns 0 to 2 of row 0 leaves one cell. Its width is the sum 10 + 11 + 12 = 33, its
    // span is 3, and it holds the paragraphs of the three cells in order.
    table->MergeCells(0, 0, 2, 0);
    ASSERT_EQ(row->Count(), 1);
    TDvkTableCell* merged = row->GetCells(0);
    EXPECT_EQ(merged->GridSpan(), 3);
    EXPECT_EQ(merged->Width(), 33);
    EXPECT_EQ(S(merged->Paras().GetPlainText()), "0,0\r\n0,1\r\n0,2");
    EXPECT_EQ(merged->Index(), 0);
}

TEST_F(FlowTables, VerticalMergeFlagsTheColumn) {
    TDvkTable* table = Grid(3, 2);
    // Column 1 merged over rows 0 to 2: the top cell becomes the root and takes the text of all
    // three, and the cells below stay in place with merge flags.
    table->MergeCells(1, 0, 1, 2);
    TDvkTableCell* root = table->GetCells(1, 0);
    EXPECT_TRUE(root->MergedRoot());
    EXPECT_TRUE(table->GetCells(1, 1)->Merged());
    EXPECT_TRUE(table->GetCells(1, 2)->Merged());
    EXPECT_TRUE(table->GetCells(1, 2)->MergedLast());
    EXPECT_EQ(root->CalcRowSpan(), 3);
    EXPECT_EQ(S(root->Paras().GetPlainText()), "0,1\r\n1,1\r\n2,1");
    // Walking on skips the merged cells.
    TDvkLogPara* last = table->GetCells(0, 1)->Paras().GetParas(0);
    // From "1,0", the next cell in reading order would be the merged "1,1", so Next goes on to
    // "2,0".
    EXPECT_EQ(S(last->Next()->GetPlainText()), "2,0");
}

TEST_F(FlowTables, NestingCountsFollowCreationAndDestruction) {
    TDvkTable* outer = Grid(1, 1);
    TDvkTable* middle = outer->FirstCell()->Paras().AddTable();
    TDvkTableCell* middleCell = middle->Add()->Add();
    // NestedCount counts the tables nested at any depth: middle makes it 1, and inner raises
    // outer's count to 2 while middle counts only inner.
    EXPECT_EQ(outer->NestedCount(), 1);
    TDvkTable* inner = middleCell->Paras().AddTable();
    EXPECT_EQ(outer->NestedCount(), 2);
    EXPECT_EQ(middle->NestedCount(), 1);
    // Level counts from 1 for the outermost table, so the third table in the chain is level 3.
    EXPECT_EQ(inner->Level(), 3);
    // Clearing middle's cell destroys inner and lowers the counts of every table around it.
    middleCell->Paras().Clear();
    EXPECT_EQ(outer->NestedCount(), 1);
    EXPECT_EQ(middle->NestedCount(), 0);
    Body().Clear(); // an outer table going with its nested ones stays consistent
    EXPECT_EQ(Body().Count(), 0);
}

TEST_F(FlowTables, NavigationThroughCells) {
    Para("before");
    TDvkTable* table = Grid(2, 2);
    TDvkLogPara* c00 = table->GetCells(0, 0)->Paras().GetParas(0);
    TDvkLogPara* c01 = table->GetCells(1, 0)->Paras().GetParas(0);
    TDvkLogPara* c11 = table->GetCells(1, 1)->Paras().GetParas(0);
    // Paragraphs walk cells in reading order: (0, 0), then (1, 0) in the same row.
    EXPECT_EQ(c00->Next(), c01);
    EXPECT_EQ(c01->Prev(), c00);
    EXPECT_EQ(c11->Next(), nullptr); // the table is the body's last item
    TDvkLogPara* after = Para("after");
    // Once a paragraph follows the table, the last cell's Next reaches it.
    EXPECT_EQ(c11->Next(), after);
    EXPECT_EQ(S(c00->Prev()->GetPlainText()), "before");
    // Body().Next steps from the paragraph before the table into the table's first cell.
    EXPECT_EQ(Body().Next(Body().GetParas(0)), c00);
    EXPECT_EQ(c00->Cell(), table->GetCells(0, 0));
    // RootIndex is the index, within the body, of the top-level item holding the paragraph: 1,
    // after "before".
    EXPECT_EQ(c11->RootIndex(), 1);
}

TEST_F(FlowTables, GoingUpFromANestedTableThatOpensItsCell) {
    TDvkLogPara* before = Para("before");
    TDvkTable* outer = Grid(2, 1);
    TDvkTableCell* lower = outer->GetCells(0, 1);
    TDvkTableCell* upper = outer->GetCells(0, 0);
    // A nested table as the first item of a cell of each row.
    auto nestedFirst = [](TDvkTableCell* ACell) {
        // InsertTable(0) puts the nested table before the cell's own paragraph, so the cell opens
        // with it.
        TDvkTable* nested = ACell->Paras().InsertTable(0);
        return nested->Add()->Add()->Paras().AppendPara(U("nested"));
    };
    TDvkLogPara* inLower = nestedFirst(lower);
    EXPECT_EQ(inLower->PrevRow(), upper->Paras().Last()); // the row above in the enclosing table
    TDvkLogPara* inUpper = nestedFirst(upper);
    EXPECT_EQ(inUpper->PrevRow(), before); // no row above anywhere: the paragraph before the outer table
}

TEST_F(FlowTables, CombineWalksNestedTables) {
    TDvkTable* table = Grid(1, 1);
    TDvkTable* nested = table->FirstCell()->Paras().AddTable();
    TDvkLogPara* p = nested->Add()->Add()->Paras().AppendPara();
    // Two raw runs in a paragraph of a nested table; CombineCharRuns on the body reaches them and
    // merges them into one.
    p->Runs().Add()->SetRawText(U("a"));
    p->Runs().Add()->SetRawText(U("b"));
    EXPECT_NO_THROW(Body().CombineCharRuns());
    EXPECT_EQ(p->Count(), 1);
}

TEST_F(FlowTables, ColumnsAndRowsKeepTheRowWidth) {
    TDvkTable* table = Grid(2, 2);
    // Every cell is 50 wide, so each row is 100 wide.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c)
            table->GetCells(c, r)->SetWidth(50);
    // The new column lands at index 0, before the old (0, 0), and row 0 keeps its width of 100
    // across three cells.
    table->InsertCol(table->GetCells(0, 0), true);
    EXPECT_EQ(table->GetRows(0)->Count(), 3);
    EXPECT_NEAR(table->GetRows(0)->Width(), 100, 1e-9);
    EXPECT_EQ(table->GetCells(0, 0)->Paras().Count(), 1); // a clone starts with one empty paragraph
    EXPECT_EQ(S(table->GetCells(0, 0)->Paras().GetPlainText()), "");
    // DeleteCol takes row 1 back to two cells, with the width still 100.
    table->DeleteCol(0, 0, true);
    EXPECT_EQ(table->GetRows(1)->Count(), 2);
    EXPECT_NEAR(table->GetRows(1)->Width(), 100, 1e-9);
    // After InsertRow the table has three rows, and the last one reports index 2.
    table->InsertRow(table->GetCells(0, 1), false);
    EXPECT_EQ(table->Count(), 3);
    EXPECT_EQ(table->GetRows(2)->Index(), 2);
    // DeleteRow takes a cell of the row to delete.
    table->DeleteRow(table->GetCells(0, 2));
    EXPECT_EQ(table->Count(), 2);
}

TEST_F(FlowTables, CellsInsertedInOnePassStandBeforeTheirCells) {
    TDvkTable* table = Grid(1, 3);
    TDvkTableRow& row = *table->GetRows(0);
    TDvkTableCell* const first = row.GetCells(0);
    TDvkTableCell* const second = row.GetCells(1);
    TDvkTableCell* const third = row.GetCells(2);
    // Each index names the original cell to insert before, and an index equal to the count
    // appends. Two 2s put two cells before the third, and 3 adds one at the end. Indexes and Row
    // are renumbered for all seven cells.
    const std::vector<TDvkTableCell*> added = row.InsertCells({0, 2, 2, 3});
    ASSERT_EQ(added.size(), 4u);
    const TDvkTableCell* expected[] = {added[0], first, second, added[1], added[2], third, added[3]};
    ASSERT_EQ(row.Count(), 7);
    for (int32_t c = 0; c < row.Count(); ++c) {
        EXPECT_EQ(row.GetCells(c), expected[c]);
        EXPECT_EQ(row.GetCells(c)->Index(), c);
        EXPECT_EQ(row.GetCells(c)->Row(), &row);
    }
    EXPECT_EQ(S(table->GetPlainText()), "0,0 0,1 0,2");
    EXPECT_TRUE(row.InsertCells({}).empty());
    // Indexes out of order or past the end throw, and a failing call inserts nothing, so the count
    // stays 7.
    EXPECT_THROW(row.InsertCells({2, 1}), Exception);
    EXPECT_THROW(row.InsertCells({8}), Exception);
    EXPECT_EQ(row.Count(), 7);
}

TEST_F(FlowTables, SelectionAndGridSpan) {
    TDvkTable* table = Grid(3, 3);
    // The rectangle covers columns 1 onward in rows 0 and 1; a column past the row's end does not
    // throw.
    table->Select(1, 0, 5, 1);
    EXPECT_FALSE(table->GetCells(0, 0)->Selected());
    EXPECT_TRUE(table->GetCells(2, 1)->Selected());
    EXPECT_FALSE(table->GetCells(1, 2)->Selected());
    EXPECT_TRUE(table->AnySelected());
    // Select(false) clears the selection of every cell.
    table->Select(false);
    EXPECT_FALSE(table->GetCells(2, 1)->Selected());
    EXPECT_FALSE(table->AnySelected());

    TDvkTable* spans = Grid(2, 3);
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            spans->GetCells(c, r)->SetWidth(10);
    // Joining cells 0 and 1 of row 1 gives one cell of width 10 + 10 = 20.
    spans->GetRows(1)->MergeCells(0, 1);
    EXPECT_EQ(spans->GetCells(0, 1)->Width(), 20);
    EXPECT_EQ(spans->GetCells(0, 1)->CalcGridSpan(), 2);
    EXPECT_EQ(spans->GetCells(1, 1)->CalcGridSpan(), 3);
}

TEST_F(FlowTables, BordersFallBackFromCellToRowToTable) {
    TDvkTable* table = Grid(2, 2);
    // A cell in the first row takes the table's top border; a cell in a later row takes the inside
    // horizontal border.
    table->TAPX()->AddBorderTop()->SetWidth(2);
    table->TAPX()->AddBorderInsideHoriz()->SetWidth(1);
    TDvkTableCell* top = table->GetCells(0, 0);
    TDvkTableCell* below = table->GetCells(0, 1);
    EXPECT_EQ(top->BorderTop()->Width(), 2);
    EXPECT_EQ(below->BorderTop()->Width(), 1);
    // A row's own inside border overrides the table's border for cells of that row, and the cell's
    // own border overrides both.
    table->GetRows(1)->AddProps()->AddBorderInsideH()->SetWidth(3);
    EXPECT_EQ(below->BorderTop()->Width(), 3);
    below->Props()->AddBorderTop(4, 0, TST_Border::stbSingle, 0);
    EXPECT_EQ(below->BorderTop()->Width(), 4);
    // Half of the cell's own top border width: 4 / 2 = 2.
    EXPECT_EQ(below->TopHalfBorderHeight(), 2);
    // Setting a top border gives the cell above the same bottom border.
    ASSERT_NE(top->Props()->Borders().Bottom(), nullptr);
    EXPECT_EQ(top->Props()->Borders().Bottom()->Width(), 4);
}

TEST_F(FlowTables, RowsListCopiesRowRanges) {
    TDvkTable* source = Grid(3, 2);
    TDvkTable* copy = Body().AddTable();
    // Copies source rows 1 and 2 into the empty table.
    copy->Rows().Assign(source->Rows(), 1, 2, true);
    ASSERT_EQ(copy->Rows().Count(), 2);
    EXPECT_EQ(S(copy->GetPlainText()), "1,0 1,1 2,0 2,1");
    EXPECT_EQ(copy->Rows().Last(), copy->GetRows(1));
    // ClearContent removes the text of the copied rows.
    copy->Rows().ClearContent();
    EXPECT_EQ(S(copy->GetPlainText()), "");
}

} // namespace
